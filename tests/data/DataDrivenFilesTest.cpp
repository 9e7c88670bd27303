#include <vector>

#include "data/DataDrivenFiles.h"
#include "data/RecordFieldsFixture.h"
#include "model/CDravikDoc.h"

namespace {

class DataDrivenFilesTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Open("files.csv", "A,B\nletter, body \n").result, 1);
        GoTo(0);
    }
    // Every candidate the search tries; `passes` names the one that passes.
    DataDrivenFind Search(int row, const std::string& passes = {}, bool image = false, bool lineData = false)
    {
        tried_.clear();
        return SearchDataDrivenFile(fields_, lineData, row, frameData_.currentValues, image,
                                    [&](const CString& candidate, bool&) {
                                        tried_.push_back(U8(candidate));
                                        return U8(candidate) == passes;
                                    });
    }
    std::vector<std::string> tried_;
};

// A concatenated name is first tried with only its first reference
// resolved, then with both.
TEST_F(DataDrivenFilesTest, ConcatenatedNamesAreTriedReferenceByReference)
{
    const int v = AddVariable("File", kRowConcatenated, "$$A._$$B..txt");
    const DataDrivenFind find = Search(v, "letter_body.txt");
    EXPECT_EQ(tried_, (std::vector<std::string>{"letter_$$B..txt", "letter_body.txt"}));
    EXPECT_TRUE(find.found);
    EXPECT_EQ(find.resultIndex, v);
    EXPECT_FALSE(find.formula);
}

TEST_F(DataDrivenFilesTest, CandidatesOfColumnsCountersAndChains)
{
    EXPECT_TRUE(Search(1, "body").found);  // a column's value, trimmed
    const int counter = AddVariable("Invoice", 0, "INV-", 7);
    Row(counter).start = 42;
    SetRowText(Row(counter).suffix, sizeof Row(counter).suffix, ".txt");
    Search(counter);
    EXPECT_EQ(tried_, std::vector<std::string>{"INV-42.txt"});

    // A variable naming another: the text search answers the one moved to,
    // the image search the one asked about.
    const int inner = AddVariable("Inner", kRowConcatenated, "$$A..txt");
    const int outer = AddVariable("Outer", kRowConcatenated, "pre-$$Inner.");
    EXPECT_EQ(Search(outer, "pre-letter.txt").resultIndex, inner);
    EXPECT_EQ(Search(outer, "pre-letter.txt", true).resultIndex, outer);
}

// A variable whose text comes back to itself ends the search.
TEST_F(DataDrivenFilesTest, ReferenceCyclesEndTheSearch)
{
    AddVariable("Ping", kRowConcatenated, "$$Pong.");
    const int pong = AddVariable("Pong", kRowConcatenated, "x$$Ping.");
    EXPECT_FALSE(Search(pong).found);
    EXPECT_TRUE(tried_.empty());
}

TEST_F(DataDrivenFilesTest, ALineDataAreaOfSeveralLinesNamesNoFile)
{
    Row(0).width = 1;
    Row(0).current = 3;
    EXPECT_FALSE(Search(0, "", false, true).found);
    EXPECT_TRUE(tried_.empty());
}

}  // namespace

namespace {

class DataDrivenTextFileTest : public RecordFieldsFixture {};

// A name from the data that would leave the Data folder is refused and told.
TEST_F(DataDrivenTextFileTest, NamesLeavingTheDataFolderAreRefused)
{
    ASSERT_EQ(Open("files.csv", "A\n../../etc/passwd\n").result, 1);
    GoTo(0);
    CDravikDoc form;
    form.DataState.fields.rows = doc_.fields.rows;
    EXPECT_EQ(ResolveDataDrivenTextFile(form, fields_, u"A", frameData_.currentValues, true), -1);
    EXPECT_TRUE(Shown(11064));
    EXPECT_EQ(form.DataState.dataDrivenFileFound, 0);
}

}  // namespace
