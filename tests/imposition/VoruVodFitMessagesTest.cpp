/*
 * Checks the texts that explain why a VoruVod layout does not fit, from one base set of values in
 * which each case changes the reason and the few fields that steer its wording.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "imposition/VoruVodFitMessages.h"

namespace {

class VoruVodFitMessagesTest : public CoreFixture {};

TEST_F(VoruVodFitMessagesTest, EachReasonHasItsText)
{
    VoruVodMessageValues base;
    base.unit = 2;  // dots are shown in millimetres
    base.limits = GetVoruVodSizeLimits(0, false, false);
    base.designWidthText = u"40";
    base.cellWidth = 600000;
    // At 300000 units to the inch this is 8.467 mm, the figure quoted in the margin texts.
    base.failedRight = 100000;
    struct Case {
        int reason;
        int32_t failedLeft;
        int32_t columns;
        // Switches to the other pair of limits: 55 to 371 mm in place of 45 to 680 mm.
        bool odd;
        const char16_t* text;
    };
    // A negative failedLeft means the columns overrun the sheet, so the text names the count and
    // one fewer, 3 and 2; otherwise the margin itself is quoted.
    const Case cases[] = {
        {kVvTopBottomMargin, 0, 1, false, u"Top/Bottom margin (0mm) outside range (0-25mm)"},
        {kVvLeftRightMargin, -5, 3, false, u"3 columns will not fit, yet 2 columns has too much left/right margin"},
        {kVvLeftRightMargin, 0, 1, false, u"Left/Right margin (8.467mm) outside range (0 or 3mm-60mm)"},
        {kVvCutWidth, 0, 1, false, u"Cut width (40mm) outside range (45mm-680mm)"},
        {kVvCutWidth, 0, 1, true, u"Column width (40mm) outside range (55mm-371mm)"},
        {kVvFeedDistance, 0, 1, false,
         u"Left cut of right-most column(59.267mm height+8.467mm margin) must be 63.246mm or more from right edge of page"},
    };
    for (const Case& c : cases) {
        VoruVodMessageValues v = base;
        v.reason = c.reason;
        v.failedLeft = c.failedLeft;
        v.columns = c.columns;
        v.initialOddOrientation = c.odd;
        EXPECT_EQ(VoruVodReasonText(doc(), v), c.text) << c.reason;
    }
    VoruVodMessageValues v = base;
    v.reason = kVvCutWidth;
    EXPECT_EQ(VoruVodFitMessageText(doc(), v).substr(0, 34), u"Custom VoruVod parameters cannot o");
    // Unit 0 shows inches: the 25 mm limit reads 0.9843.
    EXPECT_EQ(VoruVodMarginRangeHint(doc(), VoruVodMarginRole::Trailing, 0), u"0 - 0.9843\"");
    EXPECT_EQ(VoruVodMarginRangeHint(doc(), VoruVodMarginRole::Leading, 0), u"");
}

}  // namespace
