/*
 * Checks how a size in hundredths of a point becomes text: 1050 gives 10.5, while 1005 needs both
 * decimals and gives 10.05.
 */
#include <gtest/gtest.h>

#include "fonts/FormatPointSize.h"

namespace {

TEST(FormatPointSize, WholePointsAsIntegersElseHundredthsWithOneFinalZeroDropped)
{
    const std::pair<int, const char16_t*> cases[] = {
        {1200, u"12"}, {1050, u"10.5"}, {1005, u"10.05"}, {1299, u"12.99"}, {50, u"0.5"}, {0, u"0"},
    };
    for (const auto& [hundredths, text] : cases)
        EXPECT_EQ(FormatPointSize(hundredths), text) << hundredths;
}

}  // namespace
