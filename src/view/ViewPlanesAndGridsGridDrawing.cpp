/*
 * Draws the current grid of the design view and assigns grids to objects. DrawGrid paints the
 * origin marker, then loads the grid's metrics into the document, lets ComputeGridArea turn them
 * into a range of points in milli-dots, and has DrawGridDots plot that range. The document's
 * origin and cell size act as shared scratch values in between, so DrawGrid saves and restores
 * them. The second half moves objects to another grid, and finds a grid by its description for the
 * selection, the group or the document.
 */
#include "view/GridDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/Grids.h"
#include "core/MilliDotsToDots.h"
#include "model/grid_specification.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "view/CDravikView.h"

namespace {

// The marker lengths and arrow head sizes are in the logical units of the context drawn to.
constexpr int kGridMarkerHorizontal = 45;
constexpr int kGridMarkerVertical = 37;
constexpr int kGridArrowBack = 16;
constexpr int kGridArrowSide = 10;
// Measured in device pixels, so zooming out makes the dots disappear while the grid itself is
// unchanged.
constexpr int kGridSmallestCellPixels = 3;
constexpr int32_t kGridMilliDots = 1000;

// The first whole-cell line at or after `value`, counted from `origin`.
int32_t GridLineAtOrAfter(int32_t value, int32_t origin, int32_t cell)
{
    // Values before the origin give the origin itself, so no line lies to its left or above it.
    if (value <= origin)
        return origin;
    // Rounds up to whole cells; cell must be positive. With origin 1000 and cell 1000, value 2500
    // gives (1500 + 999) / 1000 = 2 cells, so 3000, and value 3000 stays 3000. The 64-bit sum
    // keeps the added cell from overflowing.
    const int64_t cells = (static_cast<int64_t>(value) - origin + cell - 1) / cell;
    return static_cast<int32_t>(origin + cells * cell);
}

// Expects a shaft along one axis, with dx or dy zero. For dx 45 and dy 0 the tip lies 45 to the
// right and both barbs end at 29, one 10 below and one 10 above the shaft.
void DrawGridArrow(CDC& dc, POINT from, int dx, int dy)
{
    const POINT tip{from.x + dx, from.y + dy};
    dc.MoveTo(from);
    dc.LineTo(tip);
    // Unit steps back along the shaft and across it.
    const int backX = dx > 0 ? -kGridArrowBack : dx < 0 ? kGridArrowBack : 0;
    const int backY = dy > 0 ? -kGridArrowBack : dy < 0 ? kGridArrowBack : 0;
    const int sideX = dx == 0 ? kGridArrowSide : 0;
    const int sideY = dy == 0 ? kGridArrowSide : 0;
    dc.MoveTo(tip);
    dc.LineTo(tip.x + backX + sideX, tip.y + backY + sideY);
    dc.MoveTo(tip);
    dc.LineTo(tip.x + backX - sideX, tip.y + backY - sideY);
}

}  // namespace

bool GridCellsVisible(CDC& dc, CDravikDoc& doc, int grid)
{
    // Checked before the number is used as an index into the grid table.
    if (grid < 0 || grid >= kMaxFormGrids)
        return false;
    // The current grid is measured from CurrentGrid rather than from its table entry.
    const grid_specification& record = grid == doc.CurrentGridNumber ? doc.CurrentGrid : doc.GridTable[grid];
    SIZE cell{ResolveValueUnitDots(doc, record.cellWidth), ResolveValueUnitDots(doc, record.cellHeight)};
    dc.LPtoDP(&cell);
    // A mapping mode can turn an axis round and give negative extents, so sizes are compared
    // without their sign. Both directions must reach the limit.
    return std::abs(cell.cx) >= kGridSmallestCellPixels && std::abs(cell.cy) >= kGridSmallestCellPixels;
}

bool ComputeGridArea(CDC& dc, CDravikDoc& doc, GridPointRange& points, int mode, const RECT* repaint)
{
    // These are the document's working values, so ComputeGridMetrics must have run for the wanted
    // grid. A cell of zero would divide by zero in GridLineAtOrAfter.
    const int32_t cellX = doc.GridCellWidth;
    const int32_t cellY = doc.GridCellHeight;
    if (cellX <= 0 || cellY <= 0)
        return false;
    const SIZE page = GetDesignPageSize(doc);
    const int32_t originX = MilliDotsToDots(doc.GridOriginX);
    const int32_t originY = MilliDotsToDots(doc.GridOriginY);
    // The origin serves as a margin on the far sides too: a page 1000 dots wide with its origin at
    // 50 has its grid between 50 and 950.
    CRect area(originX, originY, page.cx - originX, page.cy - originY);
    if (mode == 2 && repaint) {
        CRect logical(*repaint);
        // The repaint rectangle comes in device units. Conversion may swap its edges, and
        // IntersectRect needs them in order, so it is normalized in between.
        dc.DPtoLP(&logical);
        logical.NormalizeRect();
        CRect meet;
        if (!meet.IntersectRect(area, logical))
            return false;
        area = meet;
    }
    if (area.IsRectEmpty())
        return false;
    points.stepX = cellX;
    points.stepY = cellY;
    // The area is in dots, while origin and cell are in milli-dots, hence the factor. Counting
    // from the grid origin keeps a partial repaint on the same lines as a full one.
    points.firstX = GridLineAtOrAfter(area.left * kGridMilliDots, doc.GridOriginX, cellX);
    points.firstY = GridLineAtOrAfter(area.top * kGridMilliDots, doc.GridOriginY, cellY);
    const int32_t pageX = page.cx * kGridMilliDots;
    const int32_t pageY = page.cy * kGridMilliDots;
    // Takes the first line at or after the far edge and steps back one cell, so a line exactly on
    // the edge is left out: origin 0, cell 1000 and edge 3000 end at 2000. The other bound keeps
    // the range within one page width of the first line.
    points.lastX = std::min(GridLineAtOrAfter(area.right * kGridMilliDots, doc.GridOriginX, cellX),
                            points.firstX + cellX + pageX) - cellX;
    points.lastY = std::min(GridLineAtOrAfter(area.bottom * kGridMilliDots, doc.GridOriginY, cellY),
                            points.firstY + cellY + pageY) - cellY;
    // In an area that no line crosses, the last line comes out before the first, and there is
    // nothing to draw.
    return points.lastX >= points.firstX && points.lastY >= points.firstY;
}

void DrawGridDots(const CDravikView& view, const CDravikDoc& doc, CDC& dc, const GridPointRange& points)
{
    // A step of zero would keep the loops below from ending.
    if (points.stepX <= 0 || points.stepY <= 0)
        return;
    const int previous = dc.SetROP2(R2_NOTXORPEN);
    // Both ends are included. The counters are 64 bits wide so that the step past the last line
    // cannot overflow.
    for (int64_t y = points.firstY; y <= points.lastY; y += points.stepY) {
        for (int64_t x = points.firstX; x <= points.lastX; x += points.stepX) {
            // Rounded to dots only here, point by point, so rounding errors do not add up across
            // the page.
            POINT point{MilliDotsToDots(static_cast<int32_t>(x)), MilliDotsToDots(static_cast<int32_t>(y))};
            view.rotation.DesignPointToDisplay(doc, point);
            dc.SetPixel(point.x, point.y, RGB(0, 0, 0));
        }
    }
    dc.SetROP2(previous);
}

void DrawGridOriginMarker(const CDravikView& view, const CDravikDoc& doc, CDC& dc, int32_t x, int32_t y)
{
    // Turns the by-value copies into display coordinates, so the arrows below start from the
    // rotated origin.
    view.rotation.DesignXYToDisplay(doc, x, y);
    const int rotation = view.designRotation;
    // The arrows follow the turned page: rotation 0 points right and down, 1 left and down, 2 left
    // and up, 3 right and up.
    const bool right = rotation == 0 || rotation == 3;
    const bool down = rotation == 0 || rotation == 1;
    DrawGridArrow(dc, {x, y}, right ? kGridMarkerHorizontal : -kGridMarkerHorizontal, 0);
    DrawGridArrow(dc, {x, y}, 0, down ? kGridMarkerVertical : -kGridMarkerVertical);
}

void ViewPlanesAndGrids::DrawGrid(CDC& dc, int mode, const RECT* repaint)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    CPen pen(PS_SOLID, 2, RGB(0, 32, 255));
    CPen* previousPen = dc.SelectObject(&pen);
    // Drawn before the cell size is tested, so the marker shows even when the dots are too dense,
    // and whatever the mode.
    DrawGridOriginMarker(view_, *doc, dc, ResolveValueUnitDots(*doc, doc->CurrentGrid.originX),
                         ResolveValueUnitDots(*doc, doc->CurrentGrid.originY));
    // The pen is a local object and must be out of the context before it is destroyed.
    dc.SelectObject(previousPen);
    if (!GridCellsVisible(dc, *doc, doc->CurrentGridNumber))
        return;
    // Recomputing the current grid must leave the form's values as they were.
    const int32_t saved[4] = {doc->GridOriginX, doc->GridOriginY, doc->GridCellWidth, doc->GridCellHeight};
    // Must come before ComputeGridArea, which reads the origin and cell size from the document.
    ComputeGridMetrics(*doc, doc->CurrentGrid);
    GridPointRange points;
    if (ComputeGridArea(dc, *doc, points, mode, repaint))
        DrawGridDots(view_, *doc, dc, points);
    // Put back whether or not any dots were drawn.
    doc->GridOriginX = saved[0];
    doc->GridOriginY = saved[1];
    doc->GridCellWidth = saved[2];
    doc->GridCellHeight = saved[3];
}

// The grids of objects: an object moved to another grid, and the grid
// chosen by its description.

namespace {

constexpr size_t kObjectGridsChars = 31;  // 32 with the terminator

int16_t* ObjectGridsNumberOf(int kind, CObject* object)
{
    // The result points into the object, so writing to it changes the grid number directly. The
    // object is dereferenced here and must not be null.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? &behaviour->GridNumberSlot(*object) : nullptr;
}

// The kind's grid change (its measurements in cells re-expressed), then
// the object measured again.
void ObjectGridsRegrid(CDravikDoc& doc, int kind, CObject* object, int grid)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->Regrid(doc, *object, grid);
}

CString ObjectGridsText(CDravikDoc& doc, int grid)
{
    // Cut to the same length as CurrentGridDescription, so that the two can be compared for
    // equality.
    return FormatGridDescription(doc, grid).substr(0, kObjectGridsChars);
}

}  // namespace

void ViewPlanesAndGrids::SetObjectGrid(CDravikDoc& doc, int kind, CObject* object, int grid)
{
    // An object already on the grid is left alone: no repaint, and the document's current grid is
    // not touched either.
    int16_t* number = object ? ObjectGridsNumberOf(kind, object) : nullptr;
    if (!number || *number == grid)
        return;
    if (IsOmrFieldKind(kind)) {
        *number = static_cast<int16_t>(grid);
        doc.SelectCurrentGrid(grid);
        doc.CurrentGridDescription = ObjectGridsText(doc, grid);
        return;
    }
    // The old rectangle is repainted: no copy of the object is kept to erase
    // its feedback.
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // Has to run before the regrid, which can change the rectangle; the new one is invalidated
    // afterwards.
    if (const RECT* before = ViewPageRendering::ObjectDisplayRect(object))
        view_.InvalidateObjectRect(*dc, before);
    ObjectGridsRegrid(doc, kind, object, grid);
    if (const RECT* after = ViewPageRendering::ObjectDisplayRect(object))
        view_.InvalidateObjectRect(*dc, after);
    doc.SetModifiedFlag(true);
}

void ViewPlanesAndGrids::SetCurrentGridByDescription(CDravikDoc& doc, const CString& description)
{
    doc.CurrentGridDescription = description.substr(0, kObjectGridsChars);
    int grid = 0;
    for (int i = 0; i < doc.GridCount; ++i) {
        // Both sides are cut to 31 characters, so descriptions that differ only further on count
        // as equal, and the lowest grid number wins.
        if (ObjectGridsText(doc, i) == doc.CurrentGridDescription) {
            grid = i;
            break;
        }
    }
    // Read before the branches below, since they can change the current grid.
    const int before = doc.CurrentGridNumber;
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    // The group is used only in selection mode. Otherwise a single selection gets the grid, and
    // with none the grid just becomes current.
    if (view_.editMode != EditMode::Selection || members.IsEmpty()) {
        if (view_.keyboard.HasSelection())
            SetObjectGrid(doc, view_.selectedKind, view_.selectedObject, grid);
        else
            doc.SelectCurrentGrid(grid);
    } else {
        for (int i = static_cast<int>(members.GetSize()) - 1; i >= 0; --i)
            SetObjectGrid(doc, members[i].kind, members[i].object, grid);
    }
    // SetObjectGrid repaints only the objects it measures again; a different grid number needs the
    // whole view, as the dots and the marker move too.
    if (grid != before)
        view_.InvalidateRect(nullptr, true);
}
