/*
 * Checks that MeasureTextLines returns the widest line and the sum of the line heights, using
 * made-up font metrics so that the expected numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "model/TextRecordDefaults.h"
#include "model/ComputeTextObjectExtent.h"

namespace {

text_data_record ExtentRun(const char16_t* text, uint32_t flags = 0, int16_t font = 1)
{
    text_data_record run;
    InitTextDataRecord(run, text);
    run.flags = flags;  // no font mark unless given
    run.fontNumber = font;
    return run;
}

TEST(TextExtentTest, WidestLineAndTheTallestFontOfEachLine)
{
    // Font n: characters 10 × n wide, lines 20 × n high.
    const TextLineMetrics metrics{
        [](std::u16string_view text, int font) { return static_cast<int32_t>(text.size()) * 10 * font; },
        [](int font) { return 20 * font; }};
    using R = text_data_record;
    struct Case {
        std::vector<text_data_record> runs;
        int32_t width, height;
    };
    // In the third case font 2 stays in force for the runs without a font mark, although their
    // fontNumber is 1: the first line is 40 + 20 = 60 wide, the second 5 times 20 = 100. In the
    // fourth the lines are 20 and 60 high, 80 together.
    const Case cases[] = {
        {{}, 0, 0},
        {{ExtentRun(u"abc")}, 30, 20},
        {{ExtentRun(u"ab", R::kSetsFont, 2), ExtentRun(u"c", R::kHardLineEnd), ExtentRun(u"defgh")}, 100, 40 + 40},
        {{ExtentRun(u"a", R::kHardLineEnd), ExtentRun(u"bb", R::kSoftLineEnd | R::kSetsFont, 3)}, 60, 20 + 60},
    };
    for (const Case& c : cases) {
        OCArray<text_data_record> runs;
        for (const text_data_record& r : c.runs)
            runs.Add(r);
        const TextExtent e = MeasureTextLines(runs, metrics);
        EXPECT_EQ(e.width, c.width);
        EXPECT_EQ(e.height, c.height);
    }
}

}  // namespace
