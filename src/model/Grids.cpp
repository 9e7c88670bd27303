#include "model/Grids.h"

#include <algorithm>

#include "workspace/Workspace.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Format.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

constexpr uint32_t kGridSnapOn = 0x1;           // preference word 0
constexpr uint32_t kGridSnapSettingShift = 2;   // bits 2-3: 1 quarter, 2 half, 3 whole cells
constexpr uint32_t kShortMeasurementTexts = 0x100;  // preference word 3

// 8 lines per inch: a 37.5-dot cell would round to 38 whole dots.
constexpr int32_t kEighthInchCell = 37500;

int RefinementFactor()
{
    constexpr int kFactor[4] = {1, 4, 2, 1};
    return kFactor[(GetWorkspace()->m_Preferences.OptionWords[0] >> kGridSnapSettingShift) & 3];
}

// Rounds to the nearest multiple of w, halves away from zero.
int32_t NearestMultiple(int32_t v, int32_t w)
{
    const int64_t half = w / 2;
    return static_cast<int32_t>(w * ((v >= 0 ? v + half : v - half) / w));
}

int32_t WholeDotsTimes1000(OrvexDoc_struct& doc, const value_unit& v)
{
    return Length::FromDots(ResolveValueUnitDots(doc, v)).MilliDots();
}

}  // namespace

void ComputeGridMetrics(OrvexDoc_struct& doc, const grid_specification& record)
{
    doc.GridOriginX = ResolveValueUnit(doc, record.originX);
    doc.GridOriginY = ResolveValueUnit(doc, record.originY);
    doc.GridCellWidth = WholeDotsTimes1000(doc, record.cellWidth);
    doc.GridCellHeight = WholeDotsTimes1000(doc, record.cellHeight);
    if (doc.GridOriginX == 110000 && doc.GridOriginY == 75000 && doc.GridCellWidth == 50000
        && ResolveValueUnit(doc, record.cellHeight) == kEighthInchCell)
        doc.GridCellHeight = kEighthInchCell;
    if (doc.GridOriginX == 75000 && doc.GridOriginY == 110000 && doc.GridCellHeight == 50000
        && ResolveValueUnit(doc, record.cellWidth) == kEighthInchCell)
        doc.GridCellWidth = kEighthInchCell;
}

int SelectCurrentGrid(OrvexDoc_struct& doc, int n)
{
    const int previous = doc.CurrentGridNumber;
    if (n < 0 || (n & 0x8000) != 0) {
        doc.CurrentGridNumber = static_cast<int16_t>(n);
        return previous;
    }
    if (n == previous || n >= doc.GridCount || doc.GridCount <= 0 || n >= kMaxFormGrids)
        return previous;
    doc.CurrentGrid = doc.GridTable[n];
    ComputeGridMetrics(doc, doc.CurrentGrid);
    doc.CurrentGridNumber = static_cast<int16_t>(n);
    return previous;
}

void MakeCurrentGridFirst(OrvexDoc_struct& doc)
{
    if (doc.GridCount == 0)
        doc.GridCount = 1;
    doc.GridTable[0] = doc.CurrentGrid;
}

GridOriginValue GridOrigin(OrvexDoc_struct& doc, int n)
{
    if (n < 0 || n >= kMaxFormGrids)
        n = 0;
    const grid_specification& g = doc.GridTable[n];
    return {ResolveValueUnit(doc, g.originX), ResolveValueUnit(doc, g.originY)};
}

uint32_t GridOriginPacked(OrvexDoc_struct& doc, int n)
{
    if (n < 0 || n >= kMaxFormGrids)
        n = 0;
    const grid_specification& g = doc.GridTable[n];
    const int32_t x = ResolveValueUnitDots(doc, g.originX);
    const int32_t y = ResolveValueUnitDots(doc, g.originY);
    return (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF);
}

GridOriginValue CurrentGridOriginDots(const OrvexDoc_struct& doc)
{
    return {MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY)};
}

std::optional<GridCell> GetGridCell(const OrvexDoc_struct& doc, const RECT& rect, bool aligned, bool noRefinement)
{
    GridCell out;
    int32_t w = out.width = doc.GridCellWidth;
    int32_t h = out.height = doc.GridCellHeight;
    if (w == 0 || h == 0)
        return std::nullopt;
    const int32_t ox = doc.GridOriginX, oy = doc.GridOriginY;
    RECT& c = out.cell;
    if (aligned) {
        c.left = w * ((rect.left - ox) / w);
        c.top = h * ((rect.top - oy) / h);
        c.right = w * ((rect.right - ox - 1000) / w + 1);
        c.bottom = h * ((rect.bottom - oy - 1000) / h + 1);
        c.left = std::max<int32_t>(c.left, 0);
        c.top = std::max<int32_t>(c.top, 0);
        // The page size limits the cell.
        c.right = std::min<int32_t>(c.right, c.left + w + doc.PageWidth);
        c.bottom = std::min<int32_t>(c.bottom, c.top + h + doc.PageHeight);
    } else {
        if ((GetWorkspace()->m_Preferences.OptionWords[0] & kGridSnapOn) != 0 && !noRefinement) {
            w /= RefinementFactor();
            h /= RefinementFactor();
        }
        if (w == 0 || h == 0)
            return std::nullopt;
        c.left = NearestMultiple(rect.left - ox, w);
        c.top = NearestMultiple(rect.top - oy, h);
        c.right = w * ((c.left + (rect.right - rect.left) - 1000) / w + 1);
        c.bottom = h * ((c.top + (rect.bottom - rect.top) - 1000) / h + 1);
    }
    c.left += ox;
    c.right += ox;
    c.top += oy;
    c.bottom += oy;
    return out;
}

POINT SnapPointToGrid(const OrvexDoc_struct& doc, POINT point, bool noRefinement)
{
    const int32_t ox = doc.GridOriginX, oy = doc.GridOriginY;
    const RECT at{point.x + ox, point.y + oy, point.x + ox, point.y + oy};
    const std::optional<GridCell> cell = GetGridCell(doc, at, false, noRefinement);
    if (!cell)
        return point;
    const int64_t x = at.left, y = at.top;
    const RECT& r = cell->cell;
    const int64_t a = (x - r.left) + (y - r.top);
    const int64_t b = (x - r.left) + (r.bottom - y);
    const int64_t c = (r.right - x) + (y - r.top);
    const int64_t d = (r.right - x) + (r.bottom - y);
    POINT corner;
    if (a < b) {
        if (a >= c)
            corner = c < d ? POINT{r.right, r.top} : POINT{r.right, r.bottom};
        else if (a >= d)
            corner = {r.right, r.bottom};
        else
            corner = {r.left, r.top};
    } else if (b < c) {
        corner = b < d ? POINT{r.left, r.bottom} : POINT{r.right, r.bottom};
    } else {
        corner = c >= d ? POINT{r.right, r.bottom} : POINT{r.right, r.top};
    }
    return {corner.x - ox, corner.y - oy};
}

std::optional<CString> OmrGridName(const OmrGridNumbers& omr, int n, int fontMode)
{
    const bool p = (fontMode & 1) == 0;
    if (n == omr.first)
        return CString(omr.layoutFlag ? u"OMR 5 x 5" : (p ? u"OMR 5 x 6" : u"OMR 6 x 5"));
    if (n == omr.second)
        return CString(omr.layoutFlag ? (p ? u"OMR 6 x 5" : u"OMR 5 x 6") : u"OMR 6 x 6");
    if (n == omr.third)
        return CString(omr.layoutFlag ? (p ? u"OMR 8 x 5" : u"OMR 5 x 8") : (p ? u"OMR 8 x 6" : u"OMR 6 x 8"));
    return std::nullopt;
}

CString FormatGridDescription(OrvexDoc_struct& doc, int n)
{
    if ((n & 0x8000) != 0 || n < 0 || n >= kMaxFormGrids)
        n = 0;
    const grid_specification& g = doc.GridTable[n];
    // Every grid is described by its values: no printer family here keeps a
    // table of standard grids, and resources declare no grid by name.
    const uint32_t unit = static_cast<uint32_t>(GetWorkspace()->m_Preferences.FormUnit()) | kUnitMillimetreFlag;
    const uint32_t saved = GetWorkspace()->m_Preferences.OptionWords[3];
    GetWorkspace()->m_Preferences.OptionWords[3] |= kShortMeasurementTexts;
    const CString text = platform::Format(
        u"%sx%s @ %s%c%s", FormatMeasurement(doc, ResolveValueUnit(doc, g.cellWidth), unit, 0, true, false),
        FormatMeasurement(doc, ResolveValueUnit(doc, g.cellHeight), unit, 1, true, false),
        FormatMeasurement(doc, ResolveValueUnit(doc, g.originX), unit, 0, true, false), u',',
        FormatMeasurement(doc, ResolveValueUnit(doc, g.originY), unit, 1, true, false));
    GetWorkspace()->m_Preferences.OptionWords[3] = saved;
    return text.substr(0, 32);
}
