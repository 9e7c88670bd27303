/*
 * Runs a table of page setups through PrintPaperFor and compares the orientation, paper code and
 * size it yields. Sizes without a paper code of their own come back as code 0 with measurements.
 */
#include <gtest/gtest.h>

#include "model/PaperSizes.h"
#include "model/MultiUpSettings_record.h"
#include "view/CDravikView.h"

namespace {

// The printer's paper from a form's page setup.
TEST(PrintPaper, FollowsThePageWhenThePageGivesThePaper)
{
    struct Case {
        const char* name;
        bool portrait;
        bool given;
        int code;
        uint16_t width, height;  // page, dots
        // Measurements are tenths of a millimetre, from 300 dots to the inch: 2550 dots are 8.5
        // inches, or 2159. Landscape pages have their sides swapped back, so both custom cases
        // give 2159 by 2794.
        platform::PrintPaper paper;
    } const cases[] = {
        {"custom portrait", true, true, 16, 2550, 3300, {true, 0, 2159, 2794}},
        {"custom landscape", false, true, 16, 3300, 2550, {false, 0, 2159, 2794}},
        {"card", true, true, 7, 1050, 600, {true, 0, 889, 508}},
        {"letter", true, true, 0, 2550, 3300, {true, 1, 0, 0}},
        {"legal", false, true, 22, 4200, 2550, {false, 5, 0, 0}},
        {"A4", true, true, 15, 2480, 3508, {true, 9, 0, 0}},
        {"11x17", true, true, 23, 3300, 5100, {true, 17, 0, 0}},
        {"the printer's own paper", false, false, 16, 2550, 3300, {false, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiUpSettings_record setup;
        setup.flags = (c.portrait ? MultiUpSettings_record::kPortrait : 0u) |
                      (c.given ? MultiUpSettings_record::kPageCodeGiven : 0u);
        SetPaperSizeCode(setup, false, c.code);
        // Cleared after the size code is set, so that the setter cannot leave the flag on.
        if (!c.given)
            setup.flags &= ~MultiUpSettings_record::kPageCodeGiven;
        setup.pageWidthDots = c.width;
        setup.pageHeightDots = c.height;
        EXPECT_EQ(ViewPrinting::PrintPaperFor(setup), c.paper);
    }
}

}  // namespace
