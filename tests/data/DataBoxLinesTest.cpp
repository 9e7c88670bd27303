#include <gtest/gtest.h>

#include "data/ConditionEvaluation.h"
#include "data/DataBoxLines.h"
#include "data/DataBoxMerge.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormDataBox.h"
#include "richtext/TextRecordDefaults.h"

namespace {

class DataBoxLinesTest : public RecordFieldsFixture {
protected:
    std::vector<std::string> Merge(std::initializer_list<const char16_t*> texts, bool rightToLeft = false,
                                   int alignment = 0)
    {
        CFormDataBox box;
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
        MergeDataIntoDataBox(fields_, conditions_, box, false);
        std::vector<std::string> out;
        for (const text_data_record& run : box.runs)
            out.push_back(U8(run.text) + (run.SetsFont() ? "@" + std::to_string(run.fontNumber) : "") +
                          (run.flags & text_data_record::kHardLineEnd ? "|" : ""));
        return out;
    }
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
};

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
    doc_.lineData = true;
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

}  // namespace
