// The data boxes an up's drawer merges and lays out on copies of its own,
// and the boxes whose merge the walk may leave to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ConditionEvaluation.h"
#include "data/RecordFields.h"
#include "data/RunVariables.h"
#include "model/CFormDataBox.h"
#include "model/MergedRecord.h"
#include "model/ModelFixture.h"
#include "model/ShownRuns.h"
#include "model/TextRecordDefaults.h"
#include "model/dataTable.h"
#include "model/font_record.h"
#include "model/text_data_record.h"
#include "pdf/run/UpBoxLayout.h"

namespace {

class UpBoxLayoutTest : public ModelFixture {
protected:
    UpBoxLayoutTest()
    {
        // Font 1 measures 20 dots a character but for the blank and the
        // tilde, which measure nothing.
        font_.firstCode = 32;
        font_.lastCode = 126;
        font_.cellHeight = 50;
        font_.widths.assign(95, 20);
        font_.widths[0] = 0;
        font_.widths['~' - 32] = 0;
        Doc().FontTable.fontSlots[1] = &font_;
        AddRow("NAME", true, 0);
        AddRow("TOTAL", true, kRowCalculation);
        AddRow("COUNT", false, 0);
        box_.runs.Add(Run(u"$$NAME."));
    }
    ~UpBoxLayoutTest() override { Doc().FontTable.fontSlots[1] = nullptr; }

    void AddRow(const char* name, bool dataField, uint32_t flags)
    {
        dataTable row;
        SetRowName(row, name);
        row.isDataField = dataField ? 1 : 0;
        row.isVariable = dataField ? 0 : 1;
        row.flags = flags;
        Doc().DataState.fields.rows.Add(row);
    }
    static text_data_record Run(const char16_t* text, int16_t font = 1)
    {
        text_data_record run;
        InitTextDataRecord(run, text);
        run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
        run.fontNumber = font;
        return run;
    }
    // The up of a record whose NAME is `name`, laid out by `layout`.
    bool LayOut(UpBoxLayout& layout, const char16_t* name, MergedRecord& up)
    {
        fields_.currentRecord = 0;
        fields_.SetValues({name});
        return layout.MergeAndLayOut(fields_, conditions_, up, false, false);
    }
    uint16_t WidthOf(const MergedRecord& up) const { return up.SizeOf(box_)->measuredWidth; }

    font_record font_;
    CFormDataBox box_;
    DataFrameState frame_;
    RunVariables variables_;
    RecordFields fields_{Doc().DataState, frame_, variables_};
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
};

TEST_F(UpBoxLayoutTest, ATextMeasuringNothingKeepsTheWidthOfTheUpBeforeItWhereThatIsKnown)
{
    UpBoxLayout drawer(Doc(), {&box_}, {{&box_, &box_}});
    MergedRecord first, second;
    ASSERT_TRUE(LayOut(drawer, u"Ann", first));
    EXPECT_EQ(WidthOf(first), 60);
    EXPECT_EQ(ShownRuns(first, box_)[0].text, u"Ann");
    ASSERT_TRUE(LayOut(drawer, u"~", second));
    EXPECT_EQ(WidthOf(second), 60);

    // Another drawer whose ups follow ones it did not lay out cannot tell;
    // told where they ended, it lays out as the walk would.
    UpBoxLayout other(drawer);
    other.ForgetCarried();
    MergedRecord guessed, known;
    EXPECT_FALSE(LayOut(other, u"~", guessed));
    EXPECT_TRUE(LayOut(other, u"Zoe", known));
    EXPECT_EQ(WidthOf(known), 60);
    other.ForgetCarried();
    other.Carry(first, false);
    ASSERT_TRUE(LayOut(other, u"~", guessed));
    EXPECT_EQ(WidthOf(guessed), 60);

    // A character beyond the width tables is measured where the font files are.
    MergedRecord beyond;
    EXPECT_FALSE(LayOut(drawer, u"\u0141ucja", beyond));
    // The walk's box takes the width its last up left.
    drawer.GiveCarriedToBoxes();
    EXPECT_EQ(box_.measuredWidth, 60);
}

TEST_F(UpBoxLayoutTest, OnlyBoxesWhoseMergeReadsPlainDataFieldsAreLeftToTheDrawer)
{
    struct Case {
        const char* label;
        void (*change)(CFormDataBox& box);
        bool left;
    };
    const Case cases[] = {
        {"a plain data field", [](CFormDataBox&) {}, true},
        {"text around it", [](CFormDataBox& box) { box.runs[0].text = u"Dear $$NAME., welcome"; }, true},
        {"a formula", [](CFormDataBox& box) { box.formulaBox = 1; }, false},
        {"a conditional text", [](CFormDataBox& box) { box.conditionalText = 1; }, false},
        {"columns", [](CFormDataBox& box) { box.columnWidthOn = 1; }, false},
        {"fitted lines", [](CFormDataBox& box) { box.lineFitting = 1; }, false},
        {"a calculated field", [](CFormDataBox& box) { box.runs[0].text = u"$$TOTAL."; }, false},
        {"a variable", [](CFormDataBox& box) { box.runs[0].text = u"$$COUNT."; }, false},
        {"a name no row has", [](CFormDataBox& box) { box.runs[0].text = u"$$CITY."; }, false},
        {"a font with no widths", [](CFormDataBox& box) { box.runs[0].fontNumber = 2; }, false},
        {"no runs", [](CFormDataBox& box) { box.runs.RemoveAll(); }, false},
        // A symbol's layout measures no text.
        {"a QR Code", [](CFormDataBox& box) { box.qrCode = 1; }, true},
        {"a QR Code in a font with no widths",
         [](CFormDataBox& box) {
             box.qrCode = 1;
             box.runs[0].fontNumber = 2;
         },
         true},
        {"a QR Code of a calculated field",
         [](CFormDataBox& box) {
             box.qrCode = 1;
             box.runs[0].text = u"$$TOTAL.";
         },
         false},
        {"postal bars", [](CFormDataBox& box) { box.usps4State = 1; }, false},
    };
    for (const Case& c : cases) {
        CFormDataBox box = box_;
        c.change(box);
        EXPECT_EQ(DrawerMayMergeBoxes(Doc(), {&box}, {{&box, &box}}), c.left) << c.label;
        // A walk's box the up does not draw is laid out all the same.
        EXPECT_EQ(DrawerMayMergeBoxes(Doc(), {&box_, &box}, {{&box_, &box_}}), c.left) << c.label;
    }
}

TEST_F(UpBoxLayoutTest, ASymbolIsSizedForItsDataWhateverTheUpBeforeItAndItsCharacters)
{
    box_.qrCode = 1;
    UpBoxLayout walk(Doc(), {&box_}, {{&box_, &box_}});
    MergedRecord shown;
    ASSERT_TRUE(LayOut(walk, u"ann@example.com", shown));
    const uint16_t side = WidthOf(shown);
    EXPECT_GT(side, 0);
    EXPECT_EQ(ShownRuns(shown, box_)[0].text, u"ann@example.com");

    // A worker's first up, its data beyond the width tables, and an empty
    // payload (refused where the symbol is drawn) all take the symbol's side.
    UpBoxLayout worker(walk);
    worker.ForgetCarried();
    for (const char16_t* email : {u"\u0141ucja@example.com", u""}) {
        MergedRecord up;
        EXPECT_TRUE(LayOut(worker, email, up));
        EXPECT_EQ(WidthOf(up), side);
        EXPECT_EQ(up.SizeOf(box_)->measuredHeight, side);
    }
}

}  // namespace
