/*
 * Works out where objects lie on the page and finds objects by position. Stored measurements are
 * resolved against the document, moved by the current grid's origin and compared or joined as
 * rectangles. Two scales are in use, internal units of 1000 to the dot and whole dots, and each
 * value must be compared in its own. Results for repeated objects depend on which grid is current
 * at the time of the call.
 */
#include "model/ObjectBounds.h"

#include <algorithm>
#include <cstdlib>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormRepeats.h"
#include "model/GeometryObjects.h"
#include "model/ScopedGrid.h"
#include "core/MilliDotsToDots.h"

namespace {

constexpr uint32_t kBoundsGeometryChanged = 0x20;  // document flag word
constexpr int32_t kNearUnits = 4000;         // 4 dots
constexpr int32_t kNearDots = 4;

void Cover(RECT& display, const RECT& part)
{
    display.left = std::min(display.left, part.left);
    display.top = std::min(display.top, part.top);
    display.right = std::max(display.right, part.right);
    display.bottom = std::max(display.bottom, part.bottom);
}

}  // namespace

// The difference is taken in 64 bits so that far-apart values cannot overflow. 10 and 14 are
// degenerate, 10 and 15 are not.
bool DegenerateDots(int32_t a, int32_t b) { return std::abs(int64_t{a} - b) < 5; }

void OrderCorners(RECT& rect)
{
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
}

// Touching an edge still counts as on the page: a left equal to the page width passes, one dot
// more does not.
bool IsOffPage(CDravikDoc& doc, const RECT& display)
{
    const int32_t pageWidth = ResolveValueUnitDots(doc, doc.PageSetup.pageWidth);
    const int32_t pageHeight = ResolveValueUnitDots(doc, doc.PageSetup.pageHeight);
    return display.right < 0 || display.bottom < 0 || display.left > pageWidth || display.top > pageHeight;
}

void WidenOverRepeats(CDravikDoc& doc, RECT& display, const FormRepeats& repeats, int32_t x, int32_t y,
                      int32_t width, int32_t height)
{
    // The grid origin is added in internal units before the conversion, so each corner is rounded
    // once. The width and height are already in dots.
    for (const RepeatOrigin& origin : RepeatOrigins(doc, repeats, x, y)) {
        const int32_t left = MilliDotsToDots(origin.x + doc.GridOriginX);
        const int32_t top = MilliDotsToDots(origin.y + doc.GridOriginY);
        Cover(display, RECT{left, top, left + width, top + height});
    }
}

// On a degenerate rectangle neither rectangle changes. Off the page, the corners of `objectRect`
// have been ordered but `displayRect` is not written.
int NormalizeOutlinedBounds(CDravikDoc& doc, int gridNumber, RECT& objectRect, RECT& displayRect, int32_t outline)
{
    if (DegenerateDots(objectRect.left, objectRect.right) || DegenerateDots(objectRect.top, objectRect.bottom))
        return 1;
    OrderCorners(objectRect);
    // Must stand before the grid origin is read, as the offset has to be that of the object's own
    // grid.
    const ScopedGrid grid(doc, gridNumber);
    CRect display(objectRect);
    display.OffsetRect(doc.GridOriginDotsX, doc.GridOriginDotsY);
    if (IsOffPage(doc, display))
        return 1;
    // Widened only after the page test, so the outline cannot bring an object back: a right edge
    // at -1 stays off the page even with an outline of 3.
    display.InflateRect(outline, outline);
    displayRect = display;
    return 0;
}

// Width 0 counts as 2 and gives 1; other widths are halved downwards, so 5 gives 2.
int32_t HalfPenWidth(int32_t width) { return (width == 0 ? 2 : width) / 2; }

void EnterOmrObject(CDravikDoc& doc, const CFormOMR& field, bool remove)
{
    const GeometryReportScope reporter(doc);
    doc.DocumentFlags |= kBoundsGeometryChanged;
    const int32_t x = ResolveValueUnit(doc, field.x);
    const int32_t y = ResolveValueUnit(doc, field.y);
    const int32_t width = ResolveValueUnit(doc, field.width);
    const int32_t height = ResolveValueUnit(doc, field.height);
    const auto enter = [&](int32_t at, int32_t down) {
        // EnterBox takes the vertical position before the horizontal one, the reverse of this
        // lambda's own parameters.
        doc.Geometry.EnterBox(down + doc.GridOriginY, at + doc.GridOriginX, width, height, field.radius,
                              field.cornerMask & 0xF, static_cast<uint16_t>(field.penWidth), field.stackingNumber,
                              remove);
    };
    enter(x, y);
    for (const RepeatOrigin& origin : RepeatOrigins(doc, field.repeats, x, y))
        enter(origin.x, origin.y);
}

CFormBox* FindBoxNear(CDravikDoc& doc, int32_t x, int32_t y, int32_t width, int32_t height, bool exactOnly)
{
    CFormBox* atPosition = nullptr;
    for (CFormBox* box : doc.ListOf<CFormBox>().Objects()) {
        if (std::abs(int64_t{ResolveValueUnit(doc, box->x)} - x) > kNearUnits
            || std::abs(int64_t{ResolveValueUnit(doc, box->y)} - y) > kNearUnits)
            continue;
        const int32_t w = ResolveValueUnitDots(doc, box->width);
        const int32_t h = ResolveValueUnitDots(doc, box->height);
        if (std::abs(w - width) <= kNearDots && std::abs(h - height) <= kNearDots && box->borderWidth == 0)
            return box;
        // Keeps the first box near the position, whatever its size or border, while the search
        // goes on for one that also fits in size.
        if (atPosition == nullptr)
            atPosition = box;
    }
    return exactOnly ? nullptr : atPosition;
}

RECT UnionOfObjectRects(const CDravikDoc& doc)
{
    // The zero rectangle must not join the union. Without `any`, a single object from 100 to 200
    // would give a left edge of 0 instead of 100.
    RECT all{};
    bool any = false;
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects()) {
            if (kind.behaviour.IsSuppressed(*object))
                continue;
            const RECT& r = kind.behaviour.DisplayRect(*object);
            if (!any) {
                all = r;
                any = true;
            } else {
                Cover(all, r);
            }
        }
    return all;
}
