/*
 * Checks changing the case of text held in runs, first on bare lists of runs and then on a data
 * box with an open data file. The table calls ChangeCaseOfRuns and compares both the runs and the
 * reported change. The box tests go through ApplyTextCase, which works on the template and marks
 * the document as modified, and use ShownRuns to see what the current record makes of it.
 */
#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "richtext/TextCase.h"
#include "model/CDravikDoc.h"
#include "model/TextRecordDefaults.h"

namespace {

OCArray<text_data_record> Runs(std::initializer_list<const char16_t*> texts)
{
    OCArray<text_data_record> runs;
    for (const char16_t* text : texts) {
        text_data_record run;
        InitTextDataRecord(run, text);
        runs.Add(run);
    }
    return runs;
}

// Puts "|" after every run, so a comparison also shows that the run borders have not moved.
std::string Joined(const OCArray<text_data_record>& runs)
{
    std::string out;
    for (const text_data_record& run : runs)
        out += platform::Utf16ToUtf8(run.text) + "|";
    return out;
}

TEST(TextCaseTest, RoutinesOverRunsWithAndWithoutReferences)
{
    struct Row {
        int mode;
        bool skipReferences;
        std::initializer_list<const char16_t*> runs;
        const char* expected;
        bool changed;
    };
    // A reference is kept even when split over two runs, as in "$$Na" and "ME.". Title case starts
    // a word after a hyphen and at each new run, hence "Gr" and "Een", but not after an apostrophe
    // or directly after a reference. Only ASCII letters are changed, so lower case leaves the
    // accented capital alone and reports no change.
    const Row rows[] = {
        {CaseUpper, true, {u"Dear $$Name., ok"}, "DEAR $$Name., OK|", true},
        {CaseUpper, false, {u"Dear $$Name."}, "DEAR $$NAME.|", true},
        {CaseLower, true, {u"HI $$Na", u"ME. YOU"}, "hi $$Na|ME. you|", true},
        {CaseTitle, false, {u"o'neil-smith"}, "O'neil-Smith|", true},
        {CaseTitle, false, {u"big gr", u"EEN tree"}, "Big Gr|Een Tree|", true},
        {CaseTitle, true, {u"DEAR $$NAME.x"}, "Dear $$NAME.x|", true},
        {CaseSentence, false, {u"hello world. this"}, "Hello world. This|", true},
        {CaseSentence, false, {u"HELLO. ", u"WORLD"}, "Hello. |World|", true},
        {CaseSentence, true, {u"hello $$Name."}, "Hello $$Name.|", true},
        {CaseUpper, true, {u"ALREADY 123 $$x."}, "ALREADY 123 $$x.|", false},
        {CaseLower, false, {u"caf\u00C9"}, "caf\xC3\x89|", false},
    };
    for (const Row& row : rows) {
        OCArray<text_data_record> runs = Runs(row.runs);
        const bool changed = ChangeCaseOfRuns(runs, row.mode, row.skipReferences);
        EXPECT_EQ(Joined(runs), row.expected) << row.expected;
        EXPECT_EQ(changed, row.changed) << row.expected;
    }
}

class TextCaseBoxTest : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "Name,City\nann,Oslo\n");
        // Folder and file name have to be set before OpenDataFile, which takes both states to find
        // the file.
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        doc_.DataState.dataFileName = u"people.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, doc_.DataState, true, true).result, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$Name.,");
        box->runs.Add(run);
        box_ = doc_.ListOf<CFormDataBox>().AddTail(std::move(box));
        // Goes to the first record, whose name is "ann", so that the box has a value to show.
        DocumentRecord(doc_, frame_).Walk().Rewind();
    }
    // Closes the file while the document and frame states that describe it still exist.
    void TearDown() override { CloseDataFile(frame_.m_DataState, doc_.DataState); }

    CDravikDoc doc_;
    CFormDataBox* box_ = nullptr;
};

// The template keeps its references, so the box still finds its field and
// shows the record's value as the data has it.
TEST_F(TextCaseBoxTest, UpperCaseKeepsTheTemplateReferences)
{
    // The full stop ends the reference and is replaced with it, so only the comma remains after
    // "ann".
    ASSERT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear ann,|");
    EXPECT_TRUE(ApplyTextCase(doc_, &frame_, *box_, true, CaseUpper, false));
    EXPECT_EQ(Joined(box_->runs), "DEAR $$Name.,|");
    // The value stays in small letters because only the template was changed, not the data.
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "DEAR ann,|");
    EXPECT_TRUE(doc_.IsModified());
}

TEST_F(TextCaseBoxTest, TextAlreadyInTheCaseLeavesTheDocumentUnchanged)
{
    box_->runs[0].text = u"Dear $$City.,";
    // The first call makes sure the text is in title case, whatever it changes. Clearing the flag
    // afterwards lets the second call show that it leaves the document unmodified.
    ApplyTextCase(doc_, &frame_, *box_, true, CaseTitle, false);
    doc_.SetModifiedFlag(false);
    EXPECT_FALSE(ApplyTextCase(doc_, &frame_, *box_, true, CaseTitle, false));
    EXPECT_FALSE(doc_.IsModified());
}

}  // namespace
