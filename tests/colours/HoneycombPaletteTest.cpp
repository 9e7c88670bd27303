/*
 * Drives the palette by direct calls: the cells are laid out once per test in a fixed rectangle,
 * then read by index, pressed by pixel position or walked with keys. A press, release or key can
 * answer with a notice that carries a message and a colour. The palette keeps its current colour
 * and selected cell between calls, so the order of the mouse calls matters.
 */
#include <gtest/gtest.h>

#include "colours/ui/HoneycombPalette.h"
#include "platform/ui/Messages.h"

namespace {

POINT Centre(const PaletteCell& cell)
{
    // The whole-pixel middle of a cell's bounds serves as the point to press for that cell.
    const RECT b = cell.Bounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

class Honeycomb : public ::testing::Test {
protected:
    Honeycomb() { palette.Layout(RECT{0, 0, 291, 284}); }
    HoneycombPalette palette;
};

TEST_F(Honeycomb, CellColoursFollowRingAndHue)
{
    const auto& cells = palette.Cells();
    EXPECT_EQ(cells[0].color, 0xFFFFFFu);
    EXPECT_EQ(cells[1].color, 0xE9E9FFu);  // hue 0, lightness 6/7 + 0.1: 255, 233, 233
    // Ring 6 (cells 91..126) has lightness 1/7 + 0.1 = 0.243: its first cell
    // is red at 2 x 0.243 of full.
    EXPECT_NEAR(static_cast<int>(cells[91].color & 0xFF), 124, 1);
    // Colours are stored as 0x00BBGGRR, so this mask keeps blue and green; both are 0 in a dark
    // pure red.
    EXPECT_EQ(cells[91].color & 0xFFFF00, 0u);
    EXPECT_FALSE(cells[127].hexagon);
    EXPECT_EQ(cells[128].color, 0xF0F0F0u);
    EXPECT_EQ(cells[142].color, 0x1E1E1Eu);
    EXPECT_EQ(cells[143].color, 0u);
    // Ring 1 starts to the right of the centre.
    EXPECT_GT(Centre(cells[1]).x, Centre(cells[0]).x);
    // The grey row lies below the honeycomb.
    EXPECT_GT(cells[128].rect.top, cells[100].Bounds().bottom - 40);
}

TEST_F(Honeycomb, HexagonVertices)
{
    // The vertices are not mirrored about the centre: those checked lie 6 and 10 pixels above it
    // but 7 and 11 below.
    const std::array<POINT, 6> p = HexagonPoints(100, 100, 20);
    EXPECT_EQ(p[0].x, 90);
    EXPECT_EQ(p[0].y, 94);  // 100 - 5.77 rounded
    EXPECT_EQ(p[1].y, 90);
    EXPECT_EQ(p[3].y, 107);
    EXPECT_EQ(p[4].y, 111);
}

TEST_F(Honeycomb, PressPicksAndTheFirstReleaseIsIgnored)
{
    const auto& cells = palette.Cells();
    const POINT grey = Centre(cells[130]);
    const std::optional<PaletteNotice> pick = palette.ButtonDown(grey.x, grey.y);
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->message, kPaletteColourPicked);
    EXPECT_EQ(pick->color, cells[130].color);
    EXPECT_EQ(palette.SelectedCell(), 130);
    const POINT white = Centre(cells[0]);
    EXPECT_FALSE(palette.ButtonUp(white.x, white.y));  // the first release after creation
    EXPECT_EQ(palette.CurrentColor(), cells[130].color);
    // The ignored release is used up by now, so this press and its release work as a normal pair.
    palette.ButtonDown(white.x, white.y);
    const std::optional<PaletteNotice> release = palette.ButtonUp(white.x, white.y);
    ASSERT_TRUE(release);
    EXPECT_EQ(release->color, 0xFFFFFFu);
    EXPECT_FALSE(palette.MouseMove(grey.x, grey.y));  // not captured any more
}

TEST_F(Honeycomb, KeysWrapAroundAndReachTheShapelessCell)
{
    palette.SetCurrentColor(0);  // black, cell 143
    EXPECT_EQ(palette.Key(VK_RIGHT)->color, 0xFFFFFFu);
    EXPECT_EQ(palette.SelectedCell(), 0);
    EXPECT_EQ(palette.Key(VK_LEFT)->color, 0u);
    // Down from the last hexagon, 126, reaches cell 127, which takes the face colour and counts as
    // no selection; Return then gives no notice.
    palette.SetCurrentColor(palette.Cells()[126].color);
    EXPECT_EQ(palette.Key(VK_DOWN)->color, SystemColourTable{}.face);
    EXPECT_FALSE(palette.SelectedCell());
    EXPECT_FALSE(palette.Key(VK_RETURN));
    EXPECT_EQ(palette.Key(VK_ESCAPE, true)->message, kPaletteCancelled);
    palette.SetCurrentColor(0x123457);
    EXPECT_FALSE(palette.SelectedCell());
}

}  // namespace
