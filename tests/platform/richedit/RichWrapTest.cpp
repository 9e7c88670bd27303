/*
 * Checks how the control splits paragraphs into rows at a wrap width, and how caret and point
 * positions map onto those rows. The tests load RTF in one monospaced font, set the width and then
 * read the rows, so the expected columns hold only with that font's character width.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/richedit/RichEditControl.h"

namespace {

using namespace platform;

std::vector<uint8_t> WrapBytes(std::string_view s) { return {s.begin(), s.end()}; }

// Rows as "first-end" column ranges.
std::vector<std::string> RowRanges(const RichEditControl& control)
{
    std::vector<std::string> ranges;
    for (const RichRow& row : control.RowsPixels())
        ranges.push_back(std::to_string(row.line) + ":" + std::to_string(row.first) + "-" + std::to_string(row.end));
    return ranges;
}

// 12-point Liberation Mono: 9.6 pixels a character at 96 per inch, so a
// wrap width of 1600 twips (106.7 pixels) takes eleven characters.
constexpr char kWrapMono[] = R"({\rtf1{\fonttbl{\f0 Liberation Mono;}}\pard\f0\fs24 )";

TEST(RichEditWrapping, BreaksParagraphsAfterBlanksAtTheWrapWidth)
{
    // Eleven characters take 105.6 pixels, so "alpha beta " just fits. A second blank hangs over
    // the edge instead of opening the next row, which gives 0-12. The closing \par leaves an empty
    // last paragraph, hence 1:0-0.
    const struct {
        const char* name;
        std::string body;
        int wrap;
        std::vector<std::string> rows;
    } cases[] = {
        {"no wrap width", "alpha beta gamma delta\\par", 0, {"0:0-22", "1:0-0"}},
        {"after the blank", "alpha beta gamma delta\\par", 1600, {"0:0-11", "0:11-22", "1:0-0"}},
        {"a blank at the edge stays", "alpha beta  gamma\\par", 1600, {"0:0-12", "0:12-17", "1:0-0"}},
        {"a long word is cut", "abcdefghijklmnopq\\par", 1600, {"0:0-11", "0:11-17", "1:0-0"}},
        {"paragraphs wrap apart", "one two\\par alpha beta gamma\\par", 1600,
         {"0:0-7", "1:0-11", "1:11-16", "2:0-0"}},
    };
    for (const auto& c : cases) {
        RichEditControl control;
        ASSERT_TRUE(control.LoadContent(WrapBytes(kWrapMono + c.body + "}"))) << c.name;
        control.SetWrapWidth(c.wrap);
        EXPECT_EQ(RowRanges(control), c.rows) << c.name;
    }
}

TEST(RichEditWrapping, CaretAndPointsFollowTheRows)
{
    RichEditControl control;
    ASSERT_TRUE(control.LoadContent(WrapBytes(std::string(kWrapMono) + "\\li480 alpha beta gamma delta}")));
    // The extra 480 makes up for the left indent and leaves 1600 for text, so the rows break after
    // eleven characters as above.
    control.SetWrapWidth(1600 + 480);
    const std::vector<RichRow> rows = control.RowsPixels();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].top, rows[0].height);
    EXPECT_EQ(control.LineHeightPixels(0), rows[0].height + rows[1].height);

    // The continuation row starts at the left indent (a third of an inch).
    control.SetCaret(0, 11);
    EXPECT_EQ(control.CaretPixels(), std::make_pair(32, rows[1].top));
    control.SetCaret(0, 10);
    EXPECT_EQ(control.CaretPixels().second, 0);

    for (int c = 0; c <= control.LineLength(0); ++c) {
        control.SetCaret(0, c);
        // One pixel below the top keeps the point inside the caret's row. Column 11 comes back as
        // 11 because a caret at the break belongs to the later row.
        const auto [x, y] = control.CaretPixels();
        EXPECT_EQ(control.LineColumnAtPixels(x, y + 1), std::make_pair(0, c)) << c;
    }
    // Past the end of the first row: its last column before the break.
    EXPECT_EQ(control.LineColumnAtPixels(1000, 1), std::make_pair(0, 10));
}

}  // namespace
