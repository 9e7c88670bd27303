/*
 * Checks how a text list of named colours is parsed and searched. Each usable line becomes an
 * entry with a name, a mark for RGB or CMYK and its numbers, and a search gives the index of the
 * matching entry or nothing.
 */
#include <gtest/gtest.h>

#include "colours/PredefinedColours.h"

namespace {

TEST(PredefinedColours, ListLinesGiveRgbAndCmykEntries)
{
    const std::vector<VPL_color_table> list = ParseColourList(
        "% comment line\n"
        "/Red [0 1 1 0]\r\n"
        "   (Warm Grey) [0.5 0.45 .4]\n"
        "/Cyan [1 0 0 0 0]\n"
        "(Blue) [0 0 1]\n"
        "(None) []\n"
        "(Two) [1 1]\n"
        "/NoBracket 1 1 1\n"
        "Bare [1 1 1]\n"
        "(Open) [1 0 0");
    // Three numbers make an RGB entry, four or more a CMYK one; fewer drop the line, as does a
    // missing bracket or a name without slash or parentheses. The slash stays in the name, the
    // parentheses do not.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, u"/Red");
    EXPECT_EQ(list[0].rgb, 0);
    EXPECT_FLOAT_EQ(list[0].values[1], 1.0f);
    EXPECT_EQ(list[1].name, u"Warm Grey");
    EXPECT_EQ(list[1].rgb, 1);
    EXPECT_FLOAT_EQ(list[1].values[2], 0.4f);
    EXPECT_EQ(list[2].name, u"/Cyan");  // five numbers: four read
    EXPECT_EQ(list[2].rgb, 0);
    EXPECT_EQ(list[3].name, u"Blue");
    EXPECT_EQ(list[4].name, u"Open");   // ended by the line end
}

TEST(PredefinedColours, AMissingFileGivesAnEmptyList)
{
    // Starting with one entry shows that the list is emptied.
    std::vector<VPL_color_table> list = ParseColourList("(X) [1 1 1]");
    EXPECT_TRUE(ReadColourList(u"absent-colours.cck", list));
    EXPECT_TRUE(list.empty());
}

TEST(PredefinedColours, MatchingTakesCmykEntriesByBytesAndRgbEntriesByValue)
{
    const std::vector<VPL_color_table> list = ParseColourList("/Red [0 1 1 0]\n(Blue) [0 0 1]\n");
    EXPECT_EQ(FindMatchingColour(list, 0xFF0000, {0, 0, 0, 0}), 1u);
    EXPECT_EQ(FindMatchingColour(list, 0x123456, {0, 255, 255, 0}), 0u);
    EXPECT_FALSE(FindMatchingColour(list, 0x123456, {0, 254, 255, 0}));
}

}  // namespace
