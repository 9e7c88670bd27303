/*
 * Checks how the objects of a form depend on data fields: whether a row is still in use, which
 * number a new default name gets, and how objects are converted, rebound or merged again when
 * fields change. The fixture tests fill form_ with rows and objects and then call the function
 * under test on it. Rows are addressed by index, which is the order of the AddRow calls, so adding
 * a row in the middle of a test shifts the literal indexes after it.
 */
#include <gtest/gtest.h>

#include "model/ShownRuns.h"
#include "data/DataFixture.h"
#include "data/FieldReferenceMaintenance.h"
#include "data/FieldUse.h"
#include "model/dataTable.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/job_condition.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/TextRecordDefaults.h"
#include "model/DataFileFormat.h"

namespace {

class FieldUseTest : public DataFixture {
protected:
    // The new row goes last and its index is returned. A row is made either a variable or a data
    // field, never both.
    int AddRow(const char* name, bool variable = false, uint32_t flags = 0, const char* contents = "")
    {
        dataTable row;
        SetRowName(row, name);
        row.isVariable = variable ? 1 : 0;
        row.isDataField = variable ? 0 : 1;
        row.flags = flags;
        SetRowText(row.contents, sizeof row.contents, contents);
        form_.DataState.fields.rows.Add(row);
        return form_.DataState.fields.Count() - 1;
    }
    // The object gets a single run holding the text. The list takes ownership, so the pointer
    // returned is only borrowed.
    template <class T>
    T* AddText(FormObjectList<T>& list, const char16_t* text)
    {
        auto object = std::make_unique<T>();
        text_data_record run;
        InitTextDataRecord(run, text);
        object->runs.Add(run);
        return list.AddTail(std::move(object));
    }

    CDravikDoc form_;
};

// The rows get the indexes 0 for A to 5 for D. Sum, at 4, is there for its contents, which refer
// to D. Index 40 is past the last row and counts as not in use.
TEST_F(FieldUseTest, UsesInFormatTreesGraphsAndRows)
{
    AddRow("A");
    AddRow("B");
    AddRow("C");
    AddRow("Unused");
    AddRow("Sum", true, kRowCalculation, "$$D. + 1");
    AddRow("D");
    auto box = std::make_unique<CFormDataBox>();
    box->conditionalText = 1;
    rcd_condition_tree node;
    // The flag marks the first operand as a bare field name, so A needs no $$ around it.
    node.SetCondition(u"A", u"=", u"1", kCondOperand1Field);
    box->recordConditions.Add(node);
    form_.ListOf<CFormDataBox>().AddTail(std::move(box));
    auto graph = std::make_unique<CFormDDGraph>();
    // The value names two fields parted by a colon, and each of them must be found.
    graph->labels.Add(label_value{u"Share", u"B:C"});
    form_.ListOf<CFormDDGraph>().AddTail(std::move(graph));

    EXPECT_TRUE(IsDataFieldInUse(form_, 0, 0));   // A: a format tree operand
    EXPECT_TRUE(IsDataFieldInUse(form_, 1, 0));   // B and C: parts of a graph's value
    EXPECT_TRUE(IsDataFieldInUse(form_, 2, 0));
    EXPECT_FALSE(IsDataFieldInUse(form_, 3, 0));
    EXPECT_TRUE(IsDataFieldInUse(form_, 5, 0));   // D: a calculation's contents
    EXPECT_FALSE(IsDataFieldInUse(form_, 40, 0));
}

// One instance per object type gives functions of the same signature, which the table in the next
// test stores as plain pointers.
template <class T>
void AddFieldCondition(CDravikDoc& doc, bool conditionsSet)
{
    auto object = std::make_unique<T>();
    cfe_condition node;
    node.SetCondition(u"A", u"=", u"1", kCondOperand1Field);
    object->conditions.Add(node);
    // The condition stays in the object whatever this is set to, so a lookup that ignored the
    // switch would report A as used in both cases.
    object->hasConditions = conditionsSet ? 1 : 0;
    doc.ListOf<T>().AddTail(std::move(object));
}

// The element conditions of every shape and of a graph use the fields they
// name, while the object has its conditions set.
TEST_F(FieldUseTest, ElementConditionsUseTheirFieldsWhileSet)
{
    const struct {
        const char* kind;
        void (*add)(CDravikDoc&, bool);
    } kinds[] = {
        {"line", &AddFieldCondition<CFormLine>},   {"box", &AddFieldCondition<CFormBox>},
        {"circle", &AddFieldCondition<CFormCircle>}, {"path", &AddFieldCondition<CFormPath>},
        {"graph", &AddFieldCondition<CFormDDGraph>},
    };
    for (const auto& kind : kinds) {
        for (const bool set : {true, false}) {
            // A new document for each pass keeps the objects of earlier passes from answering for
            // this one.
            CDravikDoc doc;
            kind.add(doc, set);
            EXPECT_EQ(IsFieldNameInUse(doc, u"A"), set) << kind.kind;
            EXPECT_FALSE(IsFieldNameInUse(doc, u"B")) << kind.kind;
        }
    }
}

// Three things must hold before a job's condition counts: the window has the job, job mode is on,
// and the window's document is the form asked about. The test changes the last two in turn.
TEST_F(FieldUseTest, TheJobsFormConditionsCountWhileTheJobWindowShowsTheForm)
{
    AddRow("City");
    AddRow("Zip");
    AddRow("Unused");
    CVplJob job;
    JobFormEntry& form = job.formEntries.emplace_back();
    job_condition child;
    // The first operand is a quoted literal and the flag marks the second as a field, so only Zip
    // is a name here.
    child.SetCondition(u"'x'", u"=", u"Zip", kCondOperand2Field);
    job_condition top;
    top.SetCondition(u"$$City.", u"=", u"'Oslo'", 0);
    // The child is placed below the top condition, so Zip is found only if the search goes down
    // into child trees.
    top.children.Create().Add(child);
    form.conditions.emplace_back().Add(top);
    frame_.m_JobWindow.job = &job;
    frame_.m_JobWindow.document = &form_;

    EXPECT_FALSE(IsDataFieldInUse(form_, 0, 0)) << "outside job mode";
    frame_.m_DataState.jobMode = true;
    EXPECT_TRUE(IsDataFieldInUse(form_, 0, 0));   // a reference in an operand
    EXPECT_TRUE(IsDataFieldInUse(form_, 1, 0));   // a bare name, in a child tree
    EXPECT_FALSE(IsDataFieldInUse(form_, 2, 0));
    frame_.m_JobWindow.document = nullptr;
    EXPECT_FALSE(IsDataFieldInUse(form_, 0, 0)) << "another form is shown";
    // The job is a local of this test while frame_ outlives the test body, so the pointer is
    // cleared before the job goes.
    frame_.m_JobWindow.job = nullptr;
    frame_.m_DataState.jobMode = false;
}

TEST_F(FieldUseTest, DefaultNumbersFillTheFirstGap)
{
    // The lowest free number is returned, counting from 0. Var000 and Var002 leave 1 free, and
    // once Var001 exists the next is 3.
    EXPECT_EQ(NextDefaultFieldNumber(form_, true), 0);
    AddRow("Var000", true);
    AddRow("Var002", true);
    EXPECT_EQ(NextDefaultFieldNumber(form_, true), 1);
    AddRow("Var001", true);
    EXPECT_EQ(NextDefaultFieldNumber(form_, true), 3);
    AddRow("Data000");
    EXPECT_EQ(NextDefaultFieldNumber(form_, false), 0);  // delimited data: no field numbers
    // The same row Data000 now counts as taken, so the answer moves from 0 to 1.
    SetLineData(form_.DataState, 1);
    EXPECT_EQ(NextDefaultFieldNumber(form_, false), 1);
}

TEST_F(FieldUseTest, TextObjectsReferringToDataFieldsBecomeDataBoxes)
{
    AddRow("City");
    AddRow("Total", true, kRowConcatenated, "42");
    // No row is called Nowhere, so this object has nothing to convert for and must stay a text
    // object.
    CFormText* plain = AddText(form_.ListOf<CFormText>(), u"Hello $$Nowhere.");
    CFormText* text = AddText(form_.ListOf<CFormText>(), u"Hello $$City.");
    bool converted = false;
    EXPECT_EQ(FindObjectFieldReference(form_, plain, false, true, false, converted), nullptr);
    EXPECT_FALSE(converted);
    EXPECT_EQ(FindObjectFieldReference(form_, text, false, false, false, converted), nullptr);  // no view
    CFormDataBox* box = FindObjectFieldReference(form_, text, false, true, false, converted);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(converted);
    // The converted object has left the text list and only the plain one remains, so the old
    // pointer is not used from here on.
    EXPECT_EQ(form_.ListOf<CFormText>().Objects().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(box->runs[0].text), "Hello $$City.");
    // The conversion alone must not mark the form as changed.
    EXPECT_FALSE(form_.IsModified());
}

TEST_F(FieldUseTest, IndexesFollowTheNamesOfTheirRows)
{
    for (const char* name : {"A", "B", "C", "logo"})
        AddRow(name);
    auto picture = std::make_unique<CFormImage>();
    // The row is called logo, so the match has to ignore case to keep index 3.
    picture->imageName = u"Logo";
    picture->dataFieldIndex = 3;
    CFormImage* image = form_.ListOf<CFormImage>().AddTail(std::move(picture));
    RebindImageField(*image, form_);
    EXPECT_EQ(image->dataFieldIndex, 3);
    image->imageName = u"Gone";
    RebindImageField(*image, form_);
    // A name without a row sets the index to 0 instead of keeping the old 3.
    EXPECT_EQ(image->dataFieldIndex, 0);
    CFormDataBox box;
    // Price has no row, with or without its subscript, so the index falls from 2 to 0.
    box.fieldReference = u"$$Price[2].";
    box.dataFieldIndex = 2;
    RebindDataBoxField(box, form_);
    EXPECT_EQ(box.dataFieldIndex, 0);
}

// Defining Total merges the first box that shows it; a second box showing
// it waits for the next record.
TEST_F(FieldUseTest, ANewlyDefinedFieldIsMergedIntoTheFirstBoxShowingIt)
{
    AddRow("Total", true, kRowConcatenated, "42");
    CFormDataBox* first = AddText(form_.ListOf<CFormDataBox>(), u"old");
    CFormDataBox* second = AddText(form_.ListOf<CFormDataBox>(), u"old");
    for (CFormDataBox* box : {first, second}) {
        box->fieldReference = u"$$Total.";
        // The old text is recorded as shown before the run gets the reference. A box that later
        // shows 42 was therefore merged by the update, and one that still shows old was not.
        form_.WindowMerged().Show(*box, box->runs);
        box->runs[0].text = u"$$Total.";
    }
    const FieldReferenceUpdate update = UpdateFieldReferences(form_, frame_, u"Total", true);
    EXPECT_TRUE(update.repaint);
    EXPECT_EQ(platform::Utf16ToUtf8(ShownRuns(form_, *first)[0].text), "42");
    EXPECT_EQ(platform::Utf16ToUtf8(ShownRuns(form_, *second)[0].text), "old");
    // No box shows this name, so there is nothing to repaint.
    EXPECT_FALSE(UpdateFieldReferences(form_, frame_, u"Nobody", true).repaint);
}

}  // namespace
