/*
 * Works out where an item goes inside its container and writes the chosen corner back as
 * grid-relative coordinates. The container is first shrunk if it is round, the item is then
 * checked for fit and placed by row and column, and the page position is finally converted back to
 * the item's units. The fit check does not stop the placement: an item that is too large is placed
 * all the same.
 */
#include "model/PositionInContainer.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "model/AttachedTextFit.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr int32_t kContainerMargin = 4;  // dots between the item and the container's side

bool CornerCode(int code) { return code == 0 || code == 2 || code == 6 || code == 8; }

POINT PlacedCorner(const RECT& placed, int anchor, POINT present)
{
    switch (anchor) {
    case 0: return {placed.left, placed.top};
    case 1: return {placed.right, placed.top};
    case 2: return {placed.right, placed.bottom};
    case 3: return {placed.left, placed.bottom};
    default: return present;
    }
}

constexpr int kContainerRepaintMargin = 32;  // pixels

void RepaintContainerArea(CDravikDoc& doc, const RECT& container)
{
    Workspace* workspace = GetWorkspace();
    // With no workspace or no view nothing is redrawn, and the placement goes on.
    if (CView* view = doc.GetFirstView(); workspace && view)
        workspace->Windows().InvalidatePageArea(*view, container, kContainerRepaintMargin);
}

}  // namespace

int32_t InsetRectForRoundContainer(int type, int32_t radius, int32_t roundness)
{
    int32_t k = 0;
    if (type == kContainerCircle)
        k = radius;
    else if (type == kContainerRoundedBox)
        k = roundness / 2;
    else
        return 0;
    // This brings the sides in to the square whose corners touch the arc. For a circle of radius
    // 100, 100 / sqrt 2 rounds to 71, so each side moves in by 29 dots.
    return Length::FromDots(k - RoundDivSqrt2(k)).MilliDots();
}

void PositionInContainer(CDravikDoc& doc, value_unit& x, value_unit& y, const ContainerPlacement& placement)
{
    // Taken before x and y are overwritten, because an anchor outside 0 to 3 hands this position
    // back.
    const POINT present{MilliDotsToDots(ResolveValueUnit(doc, x) + doc.GridOriginX),
                        MilliDotsToDots(ResolveValueUnit(doc, y) + doc.GridOriginY)};

    RECT area = placement.container;
    // Corner positions use the shrunk area even with keepInner, since the arc cuts into the
    // corners; with it, only the five other positions keep the full rectangle.
    if (CornerCode(placement.positionCode) || !placement.keepInner) {
        const int32_t inset = MilliDotsToDots(
            InsetRectForRoundContainer(placement.containerType, placement.roundness, placement.roundness));
        area = RECT{area.left + inset, area.top + inset, area.right - inset, area.bottom - inset};
    }
    if (!placement.fitName.empty())
        CheckAttachedTextFit(doc, placement.width, placement.height, area.right - area.left, area.bottom - area.top,
                             placement.fitName, placement.fitRotation, placement.fitWaiver, placement.fitDataBox);
    if (placement.repaint)
        RepaintContainerArea(doc, placement.container);

    // Position codes 0-8 read row by row: near side, middle, far side.
    const auto along = [](int32_t low, int32_t high, int32_t size, int side) {
        if (side == 0)
            return low + kContainerMargin;
        if (side == 2)
            return high - kContainerMargin - size;
        return low + (high - low - size) / 2;
    };
    // Quotient and remainder by 3 give row and column: code 5 is row 1, column 2. Between 29 and
    // 171 an item of 50 dots starts at 33, 75 or 117 before the line width is added.
    int32_t top = along(area.top, area.bottom, placement.height, placement.positionCode / 3);
    int32_t left = along(area.left, area.right, placement.width, placement.positionCode % 3);
    // The container's line takes half its width from the inside.
    top += placement.penWidth / 2;
    left += placement.penWidth / 2;

    const RECT placed{left, top, left + placement.width, top + placement.height};
    const POINT corner = PlacedCorner(placed, placement.anchor, present);
    const auto relative = [](int32_t page, int32_t origin) {
        // The offset is narrowed to 16 bits, so it has to lie between -32768 and 32767 dots from
        // the grid origin.
        return Length::FromDots(static_cast<int16_t>(page - origin)).MilliDots();
    };
    x = value_unit::Resolved(relative(corner.x, doc.GridOriginDotsX), x.Unit());
    y = value_unit::Resolved(relative(corner.y, doc.GridOriginDotsY), y.Unit());
}
