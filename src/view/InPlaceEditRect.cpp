/*
 * Computes the editor's page rectangle from an object's extent and rotation, and separately shifts
 * a view rectangle into the visible area. Both are plain calculations without shared state.
 */
#include "view/InPlaceEditRect.h"

#include <algorithm>

namespace {

// The shift that moves a negative edge to 0.
int32_t InPlaceEditShiftToZero(int32_t edge) { return edge < 0 ? -edge : 0; }

}  // namespace

RECT InPlaceEditPageRect(const InPlaceEditExtent& e)
{
    // With a measured width of 100, a frame of 150 is used, but one of 250 gives way to 100.
    const bool frameFits = e.frameWidth >= e.measuredWidth && e.frameWidth <= 2 * e.measuredWidth;
    const int32_t w = frameFits ? e.frameWidth : e.measuredWidth;
    const int32_t h = e.frameHeight != 0 ? e.frameHeight : e.measuredHeight;
    const int32_t bottom = std::max(e.bottom, e.y + h);
    const int32_t x0 = e.gridOrigin.x;
    const int32_t y0 = e.gridOrigin.y;
    if (e.rotation == 0)
        return RECT{x0 + e.x, y0 + e.y, x0 + e.x + w, y0 + bottom};
    // Added to both sides, so the width survives: a right edge at 80 with width 100 shifts by 20,
    // to 0 through 100.
    const int32_t c = InPlaceEditShiftToZero(x0 + e.x - w);
    if (e.rotation == 1)
        return RECT{x0 + e.x - w + c, y0 + e.y, x0 + e.x + c, y0 + bottom};
    const int32_t up = e.rotation == 3 ? e.measuredHeight : h;
    const int32_t d = InPlaceEditShiftToZero(y0 + e.y - up);
    return RECT{x0 + e.x - w + c, y0 + e.y - up + d, x0 + e.x + c, y0 + e.y + d};
}

RECT KeepInPlaceEditVisible(RECT rect, const RECT& visible)
{
    CRect kept(rect);
    kept.OffsetRect(InPlaceEditShiftToZero(kept.left), InPlaceEditShiftToZero(kept.top));
    // Against a visible range of 0 to 500, 450 to 600 moves back 100; 60 to 600 moves only 60,
    // keeping its start visible.
    if (kept.right > visible.right)
        kept.OffsetRect(-std::min(kept.right - visible.right, std::max(0, kept.left - visible.left)), 0);
    if (kept.bottom > visible.bottom)
        kept.OffsetRect(0, -std::min(kept.bottom - visible.bottom, std::max(0, kept.top - visible.top)));
    return kept;
}
