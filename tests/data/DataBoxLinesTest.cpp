#include <gtest/gtest.h>

#include "model/rcd_condition_tree.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxFormula.h"
#include "data/DataBoxLines.h"
#include "data/DataBoxMerge.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormDataBox.h"
#include "model/MergedRecord.h"
#include "model/ShownRuns.h"
#include "model/TextRecordDefaults.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

class DataBoxLinesTest : public RecordFieldsFixture {
protected:
    std::vector<std::string> Merge(std::initializer_list<const char16_t*> texts, bool rightToLeft = false,
                                   int alignment = 0, const OCArray<rcd_condition_tree>* formats = nullptr)
    {
        CFormDataBox box;
        if (formats)
            box.recordConditions = *formats;
        box.alignment = alignment;
        box.rightToLeft = rightToLeft ? 1 : 0;
        int16_t font = 3;
        for (const char16_t* text : texts) {
            text_data_record run;
            InitTextDataRecord(run, text);
            run.flags |= text_data_record::kSetsFont;
            run.fontNumber = font++;
            box.runs.Add(run);
        }
        MergedRecord merged;
        MergeDataIntoDataBox(fields_, conditions_, merged, box, false);
        std::vector<std::string> out;
        for (const text_data_record& run : ShownRuns(merged, box))
            out.push_back(U8(run.text) + (run.SetsFont() ? "@" + std::to_string(run.fontNumber) : "") +
                          (run.SetsColour() ? "#" + std::to_string(run.colour) : "") +
                          (run.flags & text_data_record::kUnderlined ? "_" : "") +
                          (run.flags & text_data_record::kHardLineEnd ? "|" : ""));
        return out;
    }
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
};

TEST_F(DataBoxLinesTest, AFieldTheDataNoLongerHoldsPrintsItsReferenceAndTheRunSaysSo)
{
    OpenNames();
    Workspace workspace;
    SetWorkspace(&workspace);
    // In the design the reference shows as written, and nothing is reported.
    EXPECT_EQ(Merge({u"$$GONE. $$NAME."}), (std::vector<std::string>{"$$GONE. Ann@3"}));
    EXPECT_TRUE(workspace.RunErrors().empty());
    frameData_.outputRunActive = true;
    EXPECT_EQ(Merge({u"$$GONE. $$NAME."}), (std::vector<std::string>{"$$GONE. Ann@3"}));
    frameData_.outputRunActive = false;
    SetWorkspace(nullptr);
    ASSERT_EQ(workspace.RunErrors().size(), 1u);
    EXPECT_NE(workspace.RunErrors()[0].find(u"\"GONE\""), CString::npos);
}

// However the reference stands in the run, the run names the field once.
TEST_F(DataBoxLinesTest, AFieldNotInTheDataIsNamedInTheRunsErrorsWhereverItStands)
{
    OpenNames();
    const struct {
        std::vector<const char16_t*> runs;
        std::vector<std::string> printed;
    } cases[] = {
        {{u"$$Gone."}, {"$$Gone.@3"}},
        {{u"Dear $$Gone."}, {"Dear $$Gone.@3"}},
        {{u"$$NAME. $$Gone."}, {"Ann $$Gone.@3"}},
        {{u"$$NAME.", u"$$Gone."}, {"Ann@3", "$$Gone.@4"}},
    };
    for (const auto& c : cases) {
        Workspace workspace;
        SetWorkspace(&workspace);
        frameData_.outputRunActive = true;
        std::vector<std::string> printed;
        if (c.runs.size() == 1)
            printed = Merge({c.runs[0]});
        else
            printed = Merge({c.runs[0], c.runs[1]});
        frameData_.outputRunActive = false;
        SetWorkspace(nullptr);
        EXPECT_EQ(printed, c.printed) << U8(c.runs.back());
        ASSERT_EQ(workspace.RunErrors().size(), 1u) << U8(c.runs.back());
        EXPECT_NE(workspace.RunErrors()[0].find(u"\"Gone\""), CString::npos) << U8(workspace.RunErrors()[0]);
    }
    // Text that only looks like a reference begun is no field.
    Workspace workspace;
    SetWorkspace(&workspace);
    frameData_.outputRunActive = true;
    EXPECT_EQ(Merge({u"Costs $$."}), (std::vector<std::string>{"Costs $$.@3"}));
    frameData_.outputRunActive = false;
    SetWorkspace(nullptr);
    EXPECT_TRUE(workspace.RunErrors().empty());
}

TEST_F(DataBoxLinesTest, RunsKeepTheirFontsAndRightToLeftReversesValues)
{
    OpenNames();
    EXPECT_EQ(Merge({u"Dear ", u"$$NAME."}), (std::vector<std::string>{"Dear @3", "Ann@4"}));
    EXPECT_EQ(Merge({u"Dear $$NAME. of $$CITY."}, true), (std::vector<std::string>{"Dear nnA of olsO@3"}));
}

TEST_F(DataBoxLinesTest, LineFeedsOfComputedValuesBreakTheRun)
{
    OpenNames();
    AddVariable("ADDRESS", kRowConcatenated, "$$NAME.\n$$CITY.");
    EXPECT_EQ(Merge({u"To: $$ADDRESS. now", u"!"}),
              (std::vector<std::string>{"To: Ann@3|", "Oslo now", "!@4"}));
}

TEST_F(DataBoxLinesTest, ABoxOfADataAreaShowsOneRunPerLine)
{
    SetLineData(doc_, true);
    doc_.linesPerRecord = 4;
    doc_.recordLength = 20;
    ASSERT_EQ(Open("l.txt", "head\nPrice 10\nPrice 20\n\n").result, 1);
    dataTable area;
    SetRowName(area, "PRICES");
    area.start = 7;       // columns 7-8 of lines 2-4
    area.increment = 8;
    area.width = 2;
    area.current = 4;
    doc_.fields.rows.Add(area);
    GoTo(0);
    // The subscript is taken off: the whole area shows. A left-aligned box
    // keeps the blanks of the short last line; trimmed, the empty line goes.
    EXPECT_EQ(Merge({u"$$PRICES[2]."}), (std::vector<std::string>{"10@3|", "20|", "  |"}));
    EXPECT_EQ(Merge({u"$$PRICES[2]."}, false, 1), (std::vector<std::string>{"10@3|", "20|"}));
    // A reference with other text merges as one text.
    EXPECT_EQ(Merge({u"Total $$PRICES."}).size(), 1u);
}

// A box over a line-data area formats its lines by its conditional-format
// tree: columns cut out in their own font, colour and underline, lines
// emptied or ending the area.
TEST_F(DataBoxLinesTest, ConditionalFormatsCutTheirColumnsOutOfEachLine)
{
    SetLineData(doc_, true);
    doc_.linesPerRecord = 3;
    doc_.recordLength = 20;
    ASSERT_EQ(Open("f.txt", "Total 10 EUR\nTotal 20 EUR\nTotal 30 EUR\n").result, 1);
    dataTable area;
    SetRowName(area, "TOTALS");
    area.start = 1;
    area.increment = 8;  // "Total 10"
    area.width = 1;
    area.current = 3;
    doc_.fields.rows.Add(area);
    GoTo(0);
    const auto format = [](int16_t font, int16_t from, int16_t to, uint8_t colour, bool underline) {
        rcd_condition_tree node{};
        node.node_type = kNodeFontFormat;
        node.font_number = font;
        node.format_value2 = from;
        node.format_value8 = to;
        node.format_value3 = colour;
        node.format_value4 = underline ? 1 : 0;
        return node;
    };
    const auto tree = [](const char16_t* right, const rcd_condition_tree& result) {
        rcd_condition_tree cond{};
        cond.node_type = kNodeCondition;
        platform::CopyToField(cond.operand1, u"1");
        platform::CopyToField(cond.operator_text, u"=");
        platform::CopyToField(cond.operand2, right);
        cond.children.Create().Add(result);
        OCArray<rcd_condition_tree> list;
        list.Add(cond);
        return list;
    };
    using V = std::vector<std::string>;
    // The number in font 7, colour 2, underlined; the next line back in the
    // box's font and colour.
    const auto number = tree(u"1", format(7, 7, 8, 2, true));
    EXPECT_EQ(Merge({u"$$TOTALS."}, false, 1, &number),
              (V{"Total @3", "10@7#2_|", "Total @3#0", "20@7#2_|", "Total @3#0", "30@7#2_|"}));
    // Columns beyond the area take the line again over both.
    const auto currency = tree(u"1", format(5, 10, 12, 0, false));
    EXPECT_EQ(Merge({u"$$TOTALS."}, false, 1, &currency).front(), "Total 10 @3");
    // Keep-previous font, an empty line, the rest of the area removed.
    rcd_condition_tree keep = format(9, 1, 5, 4, false);
    keep.use_current_font = 1;
    const auto kept = tree(u"1", keep);
    EXPECT_EQ(Merge({u"$$TOTALS."}, false, 1, &kept).front(), "Total@3#4");
    rcd_condition_tree empty = format(0, 0, 0, 0, false);
    empty.do_not_print = 1;
    const auto emptied = tree(u"1", empty);
    EXPECT_EQ(Merge({u"$$TOTALS."}, false, 1, &emptied), (V{"@3|", "|", "|"}));
    rcd_condition_tree end = format(0, 0, 0, 0, false);
    end.end_data_area = 1;
    const auto ended = tree(u"1", end);
    EXPECT_TRUE(Merge({u"$$TOTALS."}, false, 1, &ended).empty());
    // No format holds: plain lines.
    const auto none = tree(u"2", format(7, 7, 8, 2, true));
    EXPECT_EQ(Merge({u"$$TOTALS."}, false, 1, &none), (V{"Total 10@3|", "Total 20|", "Total 30|"}));
}

// Formula boxes: the template is a formula evaluated for the record; over
// a data area it is evaluated for every line of the area.
TEST_F(DataBoxLinesTest, FormulaBoxesShowTheirResultOncePerRecordOrPerAreaLine)
{
    SetLineData(doc_, true);
    doc_.linesPerRecord = 4;
    doc_.recordLength = 20;
    ASSERT_EQ(Open("p.txt", "Price 10\nPrice 21\n\nPrice 5\n").result, 1);
    dataTable area;
    SetRowName(area, "PRICE");
    area.start = 7;
    area.increment = 8;
    area.width = 1;
    area.current = 4;
    doc_.fields.rows.Add(area);
    GoTo(0);
    const auto formulaBox = [&](const char16_t* formula) {
        CFormDataBox box;
        box.formulaBox = 1;
        box.columnWidthOn = 1;
        box.alignment = 1;  // trimmed lines
        text_data_record run;
        InitTextDataRecord(run, formula);
        run.flags |= text_data_record::kSetsFont;
        run.fontNumber = 4;
        box.runs.Add(run);
        MergedRecord merged;
        MergeDataIntoDataBox(fields_, conditions_, merged, box, false);
        std::vector<std::string> out;
        for (const text_data_record& r : ShownRuns(merged, box))
            out.push_back(U8(r.text) + (r.SetsFont() ? "@" + std::to_string(r.fontNumber) : ""));
        EXPECT_EQ(U8(box.fieldReference), U8(formula));
        EXPECT_EQ(box.runs.GetSize(), 1);
        return std::make_pair(out, box);
    };
    using V = std::vector<std::string>;
    // Three lines of the area, the empty one left out; the box's columns go.
    auto [perLine, areaBox] = formulaBox(u"$$PRICE. * 2");
    EXPECT_EQ(perLine, (V{"20@4", "42", "10"}));
    EXPECT_EQ(areaBox.columnWidthOn, 0);
    // A plain formula: one run with the result and its kind.
    auto [once, plain] = formulaBox(u"7 / 2");
    EXPECT_EQ(once, (V{"3@4"}));
    EXPECT_EQ(plain.workValue31, 5);
    // A text result has its own references merged.
    AddVariable("LABEL", kRowConcatenated, "due");
    auto [text, textBox] = formulaBox(u"'Total $' + '$LABEL.'");
    EXPECT_EQ(textBox.workValue31, 8);
    EXPECT_EQ(text, (V{"Total due@4"}));
    // A subscript on the area's reference still names the area.
    CString name, prefix, suffix;
    EXPECT_TRUE(FindDataAreaInFormula(doc_.fields, u"1 + $$PRICE[1]. * 3", name, prefix, suffix));
    EXPECT_EQ(U8(name), "PRICE");
    EXPECT_EQ(U8(prefix), "1 + ");
    EXPECT_EQ(U8(suffix), " * 3");
    EXPECT_FALSE(FindDataAreaInFormula(doc_.fields, u"$$LABEL. + 1", name, prefix, suffix));
}

}  // namespace
