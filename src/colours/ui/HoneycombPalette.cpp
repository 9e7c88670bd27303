/*
 * Lays out a palette of hexagons, a row of greys and one shapeless cell, and turns mouse and key
 * input into picks. Layout gives the cells the shapes and colours that hit tests and key steps
 * rely on. The selection is held as a colour in current_, not as a cell index, so keys and
 * SelectedCell search the cells for it. The input handlers return a notice for the caller to pass
 * on, or nothing when there is nothing to report.
 */
#include "colours/ui/HoneycombPalette.h"

#include <cmath>

#include "colours/ColourConversions.h"
#include "platform/ui/Messages.h"

namespace {

constexpr double kHoneycombPi = 3.14159265358979323846;
constexpr int kHoneycombRings = 6;
constexpr double kRingStepX[6] = {-0.5, -1, -0.5, 0.5, 1, 0.5};
constexpr double kRingStepY[6] = {0.8660254, 0, -0.8660254, -0.8660254, 0, 0.8660254};

// Nearest, halves away from zero.
int32_t RoundHoneycomb(double v) { return static_cast<int32_t>(std::lround(v)); }

bool InsidePolygon(const std::array<POINT, 6>& p, int x, int y)
{
    // Even-odd rule on pixel centres.
    const double px = x + 0.5;
    const double py = y + 0.5;
    bool inside = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const double yi = p[i].y, yj = p[j].y, xi = p[i].x, xj = p[j].x;
        // An edge counts only when its ends lie on different sides of py, which also keeps yj - yi
        // from being zero.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

}  // namespace

std::array<POINT, 6> HexagonPoints(int cx, int cy, int size)
{
    const int half = size / 2;
    const double h = size * 0.57735026 * 0.5;
    // The points run clockwise from the upper left, with upright sides. Size 16 at (100, 100)
    // gives half 8 and h about 4.6, so the left side goes from y 95 to 106, the + 1 included.
    return {POINT{RoundHoneycomb(cx - half), RoundHoneycomb(cy - h)},
            POINT{RoundHoneycomb(cx), RoundHoneycomb(cy - half)},
            POINT{RoundHoneycomb(cx + half), RoundHoneycomb(cy - h)},
            POINT{RoundHoneycomb(cx + half), RoundHoneycomb(cy + h) + 1},
            POINT{RoundHoneycomb(cx), RoundHoneycomb(cy + half) + 1},
            POINT{RoundHoneycomb(cx - half), RoundHoneycomb(cy + h) + 1}};
}

bool PaletteCell::HitTest(int x, int y) const
{
    if (hexagon)
        return InsidePolygon(points, x, y);
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

RECT PaletteCell::Bounds() const
{
    if (!hexagon)
        return rect;
    RECT r{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

void HoneycombPalette::Layout(const RECT& area)
{
    area_ = area;
    RECT square = area;
    // The honeycomb leaves out the bottom 30 pixels and takes the centred square of the rest: 260
    // by 230 gives 200 by 200, starting 30 from the left.
    square.bottom -= 30;
    const int width = square.right - square.left;
    const int height = square.bottom - square.top;
    if (width > height) {
        square.left += (width - height) / 2;
        square.right -= (width - height) / 2;
    } else {
        square.top += (height - width) / 2;
        square.bottom -= (height - width) / 2;
    }
    LayoutHexagons(square);
    PaletteCell& shapeless = cells_[kShapelessCell];
    shapeless = PaletteCell{};
    shapeless.hexagon = false;
    shapeless.color = colours_.face;
    // Greys go from 240 down to 30 in cells 128 to 142, and black closes the row in 143.
    for (int k = 0; k < 15; ++k) {
        const uint32_t grey = static_cast<uint32_t>(240 - 15 * k);
        cells_[static_cast<size_t>(128 + k)].color = PackRgb(grey, grey, grey);
    }
    cells_[143].color = 0;
    const RECT row{area.left + kInset, area.top + kInset, area.right - kInset, area.bottom - kInset};
    LayoutGreyRow(row);
}

void HoneycombPalette::LayoutHexagons(RECT square)
{
    // Thirteen cells cross the middle, the centre and six on each side; a 200-pixel square gives
    // 200 / 13 + 1 = 16.
    const int size = (square.bottom - square.top) / 13 + 1;
    const int cx = (square.left + square.right) / 2;
    const int cy = (square.top + square.bottom) / 2;
    cells_[0] = PaletteCell{};
    cells_[0].points = HexagonPoints(cx, cy, size);
    size_t next = 1;
    // Ring r has six sides of r cells, so the rings fill cells 1 to 126. Each starts to the right
    // of the centre, and lightness falls from about 0.96 in the first ring to about 0.24 in the
    // sixth.
    for (int r = 1; r <= kHoneycombRings; ++r) {
        int x = cx + r * size;
        int y = cy;
        const float lightness = static_cast<float>((7.0 - r) / 7.0 + 0.1);
        for (int direction = 0; direction < 6; ++direction) {
            for (int step = 0; step < r; ++step) {
                // The angle from the centre is the hue, in whole degrees and negative above the
                // centre.
                const int hue = static_cast<int>(std::atan2(y - cy, x - cx) * 180.0 / kHoneycombPi);
                PaletteCell& cell = cells_[next++];
                cell = PaletteCell{};
                cell.color = HslToRgb(static_cast<float>(hue), lightness, 1.0f);
                cell.points = HexagonPoints(x, y, size);
                // Steps are cut to whole pixels: with size 16 the first direction moves 8 left and
                // 13 down, not 13.86.
                x += static_cast<int>(kRingStepX[direction] * size);
                y += static_cast<int>(kRingStepY[direction] * size);
            }
        }
    }
}

void HoneycombPalette::LayoutGreyRow(const RECT& row)
{
    const double width = row.right - row.left;
    const double height = row.bottom - row.top;
    int xs[17];
    int ys[10];
    for (int k = 0; k <= 16; ++k)
        xs[k] = row.left + static_cast<int>(width * 0.0625 * k);
    for (int k = 0; k <= 9; ++k)
        ys[k] = row.top + static_cast<int>(height * (1.0 / 9.0) * k);
    // Neighbours share an edge from xs, so rounding leaves no gap between them; only the lowest of
    // the nine bands is used.
    for (int k = 0; k < 16; ++k) {
        PaletteCell& cell = cells_[static_cast<size_t>(128 + k)];
        cell.hexagon = false;
        cell.rect = RECT{xs[k], ys[8], xs[k + 1], ys[9]};
    }
}

std::optional<int> HoneycombPalette::FirstCellOf(uint32_t color) const
{
    for (int i = 0; i < kCellCount; ++i)
        if (cells_[static_cast<size_t>(i)].color == color)
            return i;
    return std::nullopt;
}

std::optional<int> HoneycombPalette::SelectedCell() const
{
    // Searching from the end makes the last cell win among equal colours, the opposite of
    // FirstCellOf. Meeting the shapeless cell first counts as no selection.
    for (int i = kCellCount - 1; i >= 0; --i) {
        const PaletteCell& cell = cells_[static_cast<size_t>(i)];
        if (cell.color == current_)
            return i == kShapelessCell ? std::nullopt : std::optional<int>(i);
    }
    return std::nullopt;
}

std::optional<int> HoneycombPalette::HitTestCells(int x, int y) const
{
    for (int i = 0; i < kCellCount; ++i)
        if (cells_[static_cast<size_t>(i)].HitTest(x, y))
            return i;
    return std::nullopt;
}

std::optional<PaletteNotice> HoneycombPalette::PickAt(int x, int y)
{
    const std::optional<int> cell = HitTestCells(x, y);
    if (!cell)
        return std::nullopt;
    current_ = cells_[static_cast<size_t>(*cell)].color;
    return PaletteNotice{kPaletteColourPicked, current_};
}

std::optional<PaletteNotice> HoneycombPalette::ButtonDown(int x, int y)
{
    // Set even when the press misses every cell, so a drag can still pick once it reaches one.
    captured_ = true;
    return PickAt(x, y);
}

std::optional<PaletteNotice> HoneycombPalette::MouseMove(int x, int y)
{
    return captured_ ? PickAt(x, y) : std::nullopt;
}

std::optional<PaletteNotice> HoneycombPalette::ButtonUp(int x, int y)
{
    captured_ = false;
    // Swallows a single release, then lets the next one pick again.
    if (ignoreNextRelease_) {
        ignoreNextRelease_ = false;
        return std::nullopt;
    }
    return PickAt(x, y);
}

std::optional<PaletteNotice> HoneycombPalette::Key(unsigned virtualKey, bool dropDown)
{
    // The position is looked up from the colour: the lowest cell having it, or cell 0 when none
    // does. Arrows wrap round at both ends.
    const int cell = FirstCellOf(current_).value_or(0);
    switch (virtualKey) {
    case VK_LEFT:
    case VK_UP:
        current_ = cells_[static_cast<size_t>(cell == 0 ? kCellCount - 1 : cell - 1)].color;
        return PaletteNotice{kPaletteColourPicked, current_};
    case VK_RIGHT:
    case VK_DOWN:
        current_ = cells_[static_cast<size_t>(cell == kCellCount - 1 ? 0 : cell + 1)].color;
        return PaletteNotice{kPaletteColourPicked, current_};
    case VK_RETURN:
        return dropDown ? std::optional<PaletteNotice>(PaletteNotice{kPaletteColourPicked, current_}) : std::nullopt;
    case VK_ESCAPE:
        return dropDown ? std::optional<PaletteNotice>(PaletteNotice{kPaletteCancelled, current_}) : std::nullopt;
    default: return std::nullopt;
    }
}
