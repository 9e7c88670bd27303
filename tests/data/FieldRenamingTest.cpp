/*
 * Checks that references to data fields survive a change of field names or order. The first tests
 * call the renaming helpers on name lists, texts, runs and variable rows; the later ones build
 * documents and rename through the whole form, covering element conditions, a text box and an
 * image's field index. Old and new names are lists paired by position, except that a name still
 * present in the new list is kept. The final test merges a record from two CSV files, before and
 * after the renaming, and expects the same text.
 */
#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "data/FieldRenaming.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/TextRecordDefaults.h"

namespace {

CStringArray Names(std::initializer_list<const char16_t*> names) { return CStringArray(names.begin(), names.end()); }

std::string U8Text(const CString& s) { return platform::Utf16ToUtf8(s); }

TEST(FieldRenamingTest, NameListsIndexesAndBareNames)
{
    EXPECT_FALSE(FieldNamesDiffer(Names({u"A", u"B"}), Names({u"B", u"A"})));
    EXPECT_TRUE(FieldNamesDiffer(Names({u"A", u"B", u"C"}), Names({u"A", u"B"})));
    EXPECT_TRUE(FieldNamesDiffer(Names({u"A", u"B"}), Names({u"A", u"X"})));

    struct IndexRow {
        uint16_t in;
        std::initializer_list<const char16_t*> newNames;
        uint16_t out;
        bool moved;
    };
    // An index within the old names follows its name: A moves from 0 to 1. An index past them
    // shifts with the number of names, so 5 becomes 6 when two names grow to three.
    const IndexRow rows[] = {
        {0, {u"B", u"A"}, 1, true},
        {5, {u"B", u"A"}, 5, false},
        {5, {u"B", u"A", u"C"}, 6, true},
        {1, {u"A", u"X"}, 1, false},  // B is gone: the index stays
    };
    for (const IndexRow& row : rows) {
        uint16_t index = row.in;
        EXPECT_EQ(MoveFieldIndex(index, Names({u"A", u"B"}), Names(row.newNames)), row.moved) << row.in;
        EXPECT_EQ(index, row.out) << row.in;
    }
    // A surplus old name renames nothing; a name still in the new list stays.
    EXPECT_EQ(RenameFieldName(u"C", Names({u"A", u"B", u"C"}), Names({u"X", u"Y"})), u"C");
    // B stays B although position 1 now holds C. A is gone from the new list, so it takes the name
    // at its old position 0, which is B.
    EXPECT_EQ(RenameFieldName(u"B", Names({u"A", u"B"}), Names({u"B", u"C"})), u"B");
    EXPECT_EQ(RenameFieldName(u"A", Names({u"A", u"B"}), Names({u"B", u"C"})), u"B");
}

TEST(FieldRenamingTest, ReferencesFollowTheirPositions)
{
    const CStringArray oldNames = Names({u"A", u"B", u"C"});
    const CStringArray newNames = Names({u"A", u"X", u"C"});
    EXPECT_EQ(FieldRenaming(oldNames, newNames).RenameReferences(u"$$A. $$B. $$C. $$B."), u"$$A. $$X. $$C. $$X.");
    // A change never feeds another: B stays B although A became B.
    const CStringArray chainOld = Names({u"A", u"B"});
    const CStringArray chainNew = Names({u"B", u"C"});
    EXPECT_EQ(FieldRenaming(chainOld, chainNew).RenameReferences(u"$$A./$$B."), u"$$B./$$B.");
}

TEST(FieldRenamingTest, AReferenceSplitOverASoftLineBreakIsRenamedInBothRuns)
{
    OCArray<text_data_record> runs;
    text_data_record first, second;
    InitTextDataRecord(first, u"Dear $$Cust");
    // The flag says that the text runs on into the next run. The first run keeps its 11 characters
    // after the renaming, so "Clie" fills the place of "Cust" and "nt" goes over to the second
    // run, whose stored lengths must follow: 7 and 8.
    first.flags |= text_data_record::kSoftLineEnd;
    InitTextDataRecord(second, u"Name. and");
    runs.Add(first);
    runs.Add(second);
    const CStringArray oldNames = Names({u"CustName"});
    const CStringArray newNames = Names({u"Client"});
    EXPECT_TRUE(FieldRenaming(oldNames, newNames).RenameRuns(runs));
    EXPECT_EQ(U8Text(runs[0].text), "Dear $$Clie");
    EXPECT_EQ(U8Text(runs[1].text), "nt. and");
    EXPECT_EQ(runs[1].length, 7);
    EXPECT_EQ(runs[1].lengthPlus1, 8);
}

TEST(FieldRenamingTest, VariableRowsByTheirKind)
{
    const CStringArray oldNames = Names({u"CustName"});
    const CStringArray newNames = Names({u"Client"});
    const FieldRenaming renaming(oldNames, newNames);
    struct Row {
        uint32_t flags;
        const char* contents;
        const char* source;
        const char* contentsAfter;
        const char* sourceAfter;
    };
    // The flags decide what counts as a name. A condition is matched on the bare name;
    // concatenated contents change inside a "$$" reference, so the second "CustName" stays plain
    // text; a field-based row changes its source and keeps its contents.
    const Row rows[] = {
        {kRowSetByCondition, "CustName = 5", "", "Client = 5", ""},
        {kRowConcatenated, "$$CustName., CustName", "", "$$Client., CustName", ""},
        {kRowCalculation, "length($$CustName.)", "", "length($$Client.)", ""},
        {kRowFieldBased, "CustName", "CustName", "CustName", "Client"},
    };
    for (const Row& r : rows) {
        dataTable row;
        row.isVariable = 1;
        row.flags = r.flags;
        SetRowText(row.contents, sizeof row.contents, r.contents);
        SetRowText(row.sourceName, sizeof row.sourceName, r.source);
        renaming.RenameVariableRow(row);
        EXPECT_EQ(RowText(row.contents, sizeof row.contents), r.contentsAfter);
        EXPECT_EQ(RowText(row.sourceName, sizeof row.sourceName), r.sourceAfter);
    }
}

// Adds a T with one condition that compares the field Old with 1, and returns its condition tree.
// The document's list takes over the object, so the reference is good only while the document
// lives and keeps that object.
template <class T>
OCArray<cfe_condition>& AddFieldCondition(CDravikDoc& doc, bool conditionsSet)
{
    auto object = std::make_unique<T>();
    cfe_condition node;
    node.SetCondition(u"Old", u"=", u"1", kCondOperand1Field);
    object->conditions.Add(node);
    object->hasConditions = conditionsSet ? 1 : 0;
    return doc.ListOf<T>().AddTail(std::move(object))->conditions;
}

// The element conditions of every shape and of a graph follow a renamed
// field, while the object has its conditions set.
class ElementConditionsRenaming : public DataFixture {};

TEST_F(ElementConditionsRenaming, FollowARenamedFieldWhileSet)
{
    const struct {
        const char* kind;
        OCArray<cfe_condition>& (*add)(CDravikDoc&, bool);
    } kinds[] = {
        {"line", &AddFieldCondition<CFormLine>},   {"box", &AddFieldCondition<CFormBox>},
        {"circle", &AddFieldCondition<CFormCircle>}, {"path", &AddFieldCondition<CFormPath>},
        {"graph", &AddFieldCondition<CFormDDGraph>},
    };
    for (const auto& kind : kinds) {
        for (const bool set : {true, false}) {
            CDravikDoc doc;
            const OCArray<cfe_condition>& tree = kind.add(doc, set);
            RenameFieldReferences(doc, Names({u"Old"}), Names({u"New"}));
            EXPECT_EQ(U8Text(tree[0].Operand1()), set ? "New" : "Old") << kind.kind;
        }
    }
}

class FormRenamingTest : public DataFixture {
protected:
    void OpenData(const char* name, const char* text)
    {
        // A file still open from an earlier call is closed first, because a test may replace the
        // data under the same document.
        if (doc_.DataState.dataFile)
            CloseDataFile(frame_.m_DataState, doc_.DataState);
        Write(name, text);
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        doc_.DataState.dataFileName = platform::Utf8ToUtf16(name);
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // without an open file.
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, doc_.DataState, true, true).result, 1);
    }
    void TearDown() override { CloseDataFile(frame_.m_DataState, doc_.DataState); }

    std::string Shown(const CFormDataBox& box) const
    {
        std::string out;
        // Joins the runs as merged for display; the runs in the box itself still hold the
        // references.
        for (const text_data_record& run : ShownRuns(doc_, box))
            out += U8Text(run.text);
        return out;
    }

    CDravikDoc doc_;
};

// The new file names its fields differently and in another order: after the
// renaming every reference finds the same data as before.
TEST_F(FormRenamingTest, RenamedAndReorderedFieldsKeepTheirData)
{
    OpenData("old.csv", "Name,City,Zip\nAnn,Oslo,0150\n");
    auto box = std::make_unique<CFormDataBox>();
    text_data_record run;
    InitTextDataRecord(run, u"Dear $$Name. of $$City. $$Zip.");
    box->runs.Add(run);
    CFormDataBox* letter = doc_.ListOf<CFormDataBox>().AddTail(std::move(box));
    auto picture = std::make_unique<CFormImage>();
    picture->dataDriven = 1;
    picture->dataFieldIndex = 1;  // City
    CFormImage* image = doc_.ListOf<CFormImage>().AddTail(std::move(picture));
    DocumentRecord(doc_, frame_).Walk().Rewind();
    ASSERT_EQ(Shown(*letter), "Dear Ann of Oslo 0150");

    OpenData("new.csv", "Town,Zip,FullName\nOslo,0150,Ann\n");
    // The mapping lists the old names in the order of the new file.
    const CStringArray oldNames = Names({u"City", u"Zip", u"Name"});
    const CStringArray newNames = Names({u"Town", u"Zip", u"FullName"});
    // The first of two steps changes the order alone: City moves from index 1 to 0 and no name is
    // replaced. Going straight from this list to newNames would mix up the data, since a name that
    // is gone takes the one at its position: Name at 0 would become Town.
    const CStringArray before = Names({u"Name", u"City", u"Zip"});
    EXPECT_TRUE(RenameFieldReferences(doc_, before, oldNames));  // the count is the same: indexes follow names
    EXPECT_EQ(image->dataFieldIndex, 0);
    // Both lists now have the order of the new file, so position pairs City with Town and Name
    // with FullName.
    RenameFieldReferences(doc_, oldNames, newNames);
    EXPECT_EQ(U8Text(letter->runs[0].text), "Dear $$FullName. of $$Town. $$Zip.");
    // The text shown so far was merged from the old file's record, so the walk has to merge again
    // before the comparison means anything.
    DocumentRecord(doc_, frame_).Walk().Rewind();
    EXPECT_EQ(Shown(*letter), "Dear Ann of Oslo 0150");
}

}  // namespace
