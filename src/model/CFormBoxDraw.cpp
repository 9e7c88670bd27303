// Boxes on the design view: feedback or own colour, solid fills, pattern
// shading of the whole box or of its side areas, plain or rounded borders,
// diagonals and the selection and highlight pens.

#include <functional>
#include <vector>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/FormRepeats.h"
#include "model/ScopedGrid.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "core/MilliDotsToDots.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr int kBlackPattern = 6;
constexpr int kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8;
// Corners in the order the regions run around the box.
constexpr int kCornerOrder[] = {kTopLeft, kBottomLeft, kBottomRight, kTopRight};

// Position of a corner bit in kCornerOrder, where bottom right (8) is at 2. A value that is none
// of the four bits counts as top left.
int OrderOf(int corner)
{
    for (int i = 0; i < 4; ++i)
        if (kCornerOrder[i] == corner)
            return i;
    return 0;
}

// Sets the fill modes for one fill and puts the previous ones back at the end.
class FillModes {
public:
    // With WhiteBoxes on, the modes are left alone and set_ stays false, so the destructor
    // restores nothing either.
    FillModes(CDC& dc, const CDravikDoc& doc, bool opaque) : dc_(dc)
    {
        if (doc.WhiteBoxes)
            return;
        set_ = true;
        bkMode_ = dc.SetBkMode(opaque ? OPAQUE : doc.FillBkMode);
        rop_ = dc.SetROP2(opaque ? R2_COPYPEN : doc.FillRop);
    }
    ~FillModes()
    {
        if (set_) {
            dc_.SetBkMode(bkMode_);
            dc_.SetROP2(rop_);
        }
    }
    FillModes(const FillModes&) = delete;
    FillModes& operator=(const FillModes&) = delete;

private:
    CDC& dc_;
    bool set_ = false;
    int bkMode_ = 0;
    int rop_ = 0;
};

// Where the path around the box reaches a rounded corner, where it leaves it, the centre of the
// arc, and the point midway along the arc.
struct CornerGeometry {
    POINT arrive, leave, centre, halfway;
};

// The points follow kCornerOrder, down the left side and up the right. q is the radius and k is q
// divided by the square root of 2, the distance along each axis from the arc centre to the halfway
// point. For a top left corner at (0, 0) with q = 25 and k = 18, the path arrives at (25, 0),
// leaves at (0, 25), and halfway is (7, 7).
CornerGeometry CornerAt(int corner, POINT a, POINT c, int32_t q, int32_t k)
{
    const int32_t l = a.x, t = a.y, r = c.x, b = c.y;
    switch (corner) {
    case kTopLeft:
        return {{l + q, t}, {l, t + q}, {l + q, t + q}, {l + q - k, t + q - k}};
    case kBottomLeft:
        return {{l, b - q}, {l + q, b}, {l + q, b - q}, {l + q - k, b - q + k}};
    case kBottomRight:
        return {{r - q, b}, {r, b - q}, {r - q, b - q}, {r - q + k, b - q + k}};
    default:
        return {{r, t + q}, {r - q, t}, {r - q, t + q}, {r - q + k, t + q - k}};
    }
}

POINT CornerPoint(int corner, POINT a, POINT c)
{
    switch (corner) {
    case kTopLeft:
        return a;
    case kBottomLeft:
        return {a.x, c.y};
    case kBottomRight:
        return c;
    default:
        return {c.x, a.y};
    }
}

// One region of side areas: from the centre around the corners from the
// start corner to the end corner, and back.
void DrawBoxAreaPath(CDC& dc, CDravikDoc& doc, const area_fill& fill, int16_t radius, int32_t inset, int cornerMask,
                     POINT a, POINT c, int startCorner, int endCorner, int16_t width)
{
    CBrush brush;
    CBrush* previous = SelectPatternBrush(dc, brush, fill.pattern, fill.percent);
    const POINT centre{(a.x + c.x) / 2, (a.y + c.y) / 2};
    doc.DrawingPoint = centre;
    dc.MoveTo(centre);
    dc.BeginPath();
    const auto lineTo = [&](POINT p) {
        doc.DrawingPoint = p;
        dc.LineTo(p);
    };
    const auto arc = [&](POINT from, POINT to, POINT arcCentre, double sweep, POINT corner) {
        doc.DrawStyledArc(dc, 0, from, to, arcCentre, width, sweep, radius, corner);
    };
    // Walks kCornerOrder and wraps after top right. From bottom right (2) to bottom left (1) it
    // visits 2, 3, 0 and 1, which takes in the right, top and left sides. The end test sits after
    // the drawing, so the end corner is drawn too.
    for (int i = OrderOf(startCorner);; i = (i + 1) % 4) {
        const int corner = kCornerOrder[i];
        const POINT square = CornerPoint(corner, a, c);
        const CornerGeometry g = CornerAt(corner, a, c, radius, inset);
        if (!(cornerMask & corner)) {
            lineTo(square);
        } else if (corner == startCorner) {
            // The region's edges run from the centre to the halfway points, so its first and last
            // corner get just half of the arc, 0.785 being an eighth of a turn in radians. Corners
            // in between get the full quarter, 1.57.
            lineTo(g.halfway);
            arc(g.halfway, g.leave, g.centre, 0.785, square);
        } else if (corner == endCorner) {
            lineTo(g.arrive);
            arc(g.arrive, g.halfway, g.centre, 0.785, square);
        } else {
            lineTo(g.arrive);
            arc(g.arrive, g.leave, g.centre, 1.57, square);
        }
        if (corner == endCorner)
            break;
    }
    lineTo(centre);
    dc.CloseFigure();
    FillAndStrokePath(dc);
    // The brush is destroyed on return, so it must be out of the dc by then.
    if (previous)
        dc.SelectObject(previous);
}

void DrawBoxAreaFills(CDC& dc, CDravikDoc& doc, const CFormBox& box, POINT a, POINT c, int cornerMask,
                      int diagonals, int16_t width, const area_fill (&fills)[4], const AreaShade& common)
{
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    const int oldBkMode = dc.SetBkMode(doc.FillBkMode);
    const int oldRop = dc.SetROP2(doc.FillRop);
    const COLORREF oldText = dc.GetTextColor();
    if (common.pattern != 0) {
        CBrush brush;
        CBrush* previous = SelectPatternBrush(dc, brush, common.pattern, common.percent);
        dc.Rectangle(a.x, a.y, c.x + 1, c.y + 1);
        if (previous)
            dc.SelectObject(previous);
    } else if (diagonals != 0 && AnyAreaShaded(fills)) {
        const int32_t inset = RoundDivSqrt2(box.radius);
        for (const BoxAreaRegion& region : BoxAreaRegions(fills)) {
            const area_fill& fill = fills[region.fill];
            if (box.lineColour.slot == 0 && fill.pattern != kBlackPattern)
                dc.SetTextColor(kPatternGrey);
            DrawBoxAreaPath(dc, doc, fill, box.radius, inset, cornerMask, a, c, region.startCorner, region.endCorner,
                            width);
        }
    }
    dc.SetTextColor(oldText);
    dc.SetROP2(oldRop);
    dc.SetBkMode(oldBkMode);
    dc.SelectObject(oldPen);
}

// Runs fill with a solid brush selected. When the brush cannot be created, nothing is filled and
// the dc stays as it was. The old brush goes back before the new one is destroyed, which also
// brings back a pattern brush selected by the caller.
void FillSolid(CDC& dc, COLORREF colour, const std::function<void()>& fill)
{
    CBrush brush;
    if (!brush.CreateSolidBrush(colour))
        return;
    CBrush* previous = dc.SelectObject(&brush);
    fill();
    dc.SelectObject(previous);
}

}  // namespace

// Goes through left, top, right and bottom; an area that is still free may absorb equal
// neighbours, and done keeps it from being handed out twice. Each region runs from start to end
// corner in kCornerOrder order. With patterns 3, 3, 0 and 5 and equal percentages, the left takes
// the top and gives {0, 2, 4}, top right to bottom left; the right has no pattern and is skipped;
// the bottom gives {3, 4, 8}.
std::vector<BoxAreaRegion> BoxAreaRegions(const area_fill (&fills)[4])
{
    enum { L = 0, T = 1, R = 2, B = 3 };
    const auto has = [&fills](int i) { return fills[i].pattern != 0; };
    const auto same = [&fills](int i, int j) { return SameAreaShade(fills[i], fills[j]); };
    bool done[4] = {};
    std::vector<BoxAreaRegion> regions;
    const auto add = [&](int fill, int start, int end, std::initializer_list<int> areas) {
        regions.push_back({fill, start, end});
        for (const int area : areas)
            done[area] = true;
    };
    if (has(L)) {
        if (same(L, T)) {
            // The bottom is not looked at here. If it is shaded, even with the same fill, it gets
            // its own region at the end, so that no region starts and ends at the same corner.
            if (same(L, R))
                add(L, kBottomRight, kBottomLeft, {L, T, R});
            else
                add(L, kTopRight, kBottomLeft, {L, T});
        } else if (!same(L, B)) {
            add(L, kTopLeft, kBottomLeft, {L});
        } else if (same(L, R)) {
            add(L, kTopLeft, kTopRight, {L, B, R});
        } else {
            add(L, kTopLeft, kBottomRight, {L, B});
        }
    }
    if (has(T) && !done[T]) {
        if (done[R] || !same(T, R))
            add(T, kTopRight, kTopLeft, {T});
        else if (done[B] || !same(T, B))
            add(T, kBottomRight, kTopLeft, {T, R});
        else
            add(T, kBottomLeft, kTopLeft, {T, R, B});
    }
    if (has(R) && !done[R]) {
        if (done[B] || !same(R, B))
            add(R, kBottomRight, kTopRight, {R});
        else if (done[L] || !same(R, L))
            add(R, kBottomLeft, kTopRight, {R, B});
        else
            add(R, kTopLeft, kTopRight, {R, B, L});
    }
    if (has(B) && !done[B])
        add(B, kBottomLeft, kBottomRight, {B});
    return regions;
}

int CFormBox::DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const
{
    int16_t w = borderWidth;
    const bool hasFill = filled || AnyAreaShaded(fills);
    const bool special = doc.IsFifthColor(lineColour.slot) || doc.IsSixthColor(lineColour.slot);
    const bool zeroLines = GetWorkspace()->m_Preferences.ShowZeroLines();
    const bool fifthMagenta = GetWorkspace()->m_Preferences.ShowFifthColourMagenta();
    const bool ownColour = (w != 0 && !suppressed && !special) || doc.Printing;
    // Printing turns feedback off. On screen, an unfilled box with border 0 becomes a line of
    // width 1 when zero lines are shown; with them off, and nothing else asking for feedback, w
    // stays 0 and the method returns 1 without drawing.
    const bool feedback = !ownColour && (forceFeedback || (zeroLines && !hasFill) || fifthMagenta ||
                                         doc.FindInSelection(this) >= 0);
    if (feedback && ((w == 0 && zeroLines) || suppressed || (!special && !fifthMagenta)))
        w = 1;
    if (w <= 0 && !hasFill)
        return 1;

    // Must be set before the grid origin is read below, and stays in force for DrawRepeats, which
    // reads the origin without setting a grid itself.
    const ScopedGrid grid(doc, gridNumber);
    LOGBRUSH brush{};
    brush.lbColor = feedback ? (special ? kFifthColourFeedback : kFeedback) : GetDocColorValue(doc, lineColour, false);
    CPen pen;
    if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, w, &brush)) {
        dc.SetTextColor(kBlack);
        return 0;
    }
    POINT p1{objectRect.left + doc.GridOriginDotsX, objectRect.top + doc.GridOriginDotsY};
    POINT p2{objectRect.right + doc.GridOriginDotsX, objectRect.bottom + doc.GridOriginDotsY};
    int corners = cornerMask, turnedDiagonals = diagonals, areas = areaMask;
    area_fill turned[4] = {fills[0], fills[1], fills[2], fills[3]};
    doc.RotateRectForDesign(placement, p1, p2, true);
    RotateBoxAttributesForDesign(placement, corners, turnedDiagonals, areas, turned);
    CPen* previous = dc.SelectObject(&pen);
    DrawBoxShape(dc, doc, *this, p1, p2, corners, radius, turnedDiagonals, w, turned, nullptr, -1);
    if (repeats.count != 0)
        DrawRepeats(dc, doc, w, nullptr, placement);
    dc.SelectObject(previous);
    dc.SetTextColor(kBlack);
    return 1;
}

// Call with the box's grid in force and a pen selected. The attributes are turned once, from the
// unturned members, and the corner points one repetition at a time in draw.
void CFormBox::DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t w, const std::vector<uint16_t>* highlights,
                           const DesignPlacement* placement) const
{
    int corners = cornerMask, turnedDiagonals = diagonals, areas = areaMask;
    area_fill turned[4] = {fills[0], fills[1], fills[2], fills[3]};
    RotateBoxAttributesForDesign(placement, corners, turnedDiagonals, areas, turned);
    const int32_t ox = doc.GridOriginX;
    const int32_t oy = doc.GridOriginY;
    const POINT p1{objectRect.left + doc.GridOriginDotsX, objectRect.top + doc.GridOriginDotsY};
    const POINT p2{objectRect.right + doc.GridOriginDotsX, objectRect.bottom + doc.GridOriginDotsY};
    const int32_t l = objectRect.left, t = objectRect.top, r = objectRect.right, b = objectRect.bottom;
    const auto draw = [&](POINT a, POINT c, int i) {
        doc.RotateRectForDesign(placement, a, c, true);
        DrawBoxShape(dc, doc, *this, a, c, corners, radius, turnedDiagonals, w, turned, highlights, i);
    };
    for (int i = 0; i < repeats.count; ++i) {
        const int k = i + 1;
        switch (repeats.mode) {
        case RepeatExact:
            if (repeats.AlongX() && i < repeats.xs.GetSize()) {
                // The lists hold positions within the grid, not distances from the box, and the
                // size in dots is kept: with l = 100, r = 300 and a new left of 450, the right
                // edge is 300 + 450 - 100 = 650. An index past the end of the list draws nothing.
                const int32_t left = MilliDotsToDots(ResolveValueUnit(doc, repeats.xs[i]) + ox);
                draw({left, p1.y}, {r + left - l, p2.y}, i);
            } else if (!repeats.AlongX() && i < repeats.ys.GetSize()) {
                const int32_t top = MilliDotsToDots(ResolveValueUnit(doc, repeats.ys[i]) + oy);
                draw({p1.x, top}, {p2.x, b + top - t}, i);
            }
            break;
        case RepeatEven: {
            // The steps are multiplied out before the conversion, so rounding does not build up:
            // at k = 5 a step of 10400 converts 52000 once instead of adding five converted steps.
            // The origin is part of dx and dy, because l and t are relative to it.
            const int32_t dx = repeats.AlongX() ? MilliDotsToDots(ox + k * ResolveValueUnit(doc, repeats.stepX))
                                                : MilliDotsToDots(ox);
            const int32_t dy = repeats.AlongX() ? MilliDotsToDots(oy)
                                                : MilliDotsToDots(oy + k * ResolveValueUnit(doc, repeats.stepY));
            draw({l + dx, t + dy}, {r + dx, b + dy}, i);
            break;
        }
        case RepeatRandom:
            if (i < repeats.xs.GetSize() && i < repeats.ys.GetSize()) {
                const int32_t left = MilliDotsToDots(ResolveValueUnit(doc, repeats.xs[i]) + ox);
                const int32_t top = MilliDotsToDots(ResolveValueUnit(doc, repeats.ys[i]) + oy);
                draw({left, top}, {r + left - l, b + top - t}, i);
            }
            break;
        case RepeatStaggered: {
            const int32_t dx = MilliDotsToDots(ox + k * ResolveValueUnit(doc, repeats.stepX));
            const int32_t dy = MilliDotsToDots(oy + k * ResolveValueUnit(doc, repeats.stepY));
            draw({l + dx, t + dy}, {r + dx, b + dy}, i);
            break;
        }
        default:
            return;
        }
    }
}

// Shading and fill come first, then the selection marker, the border and the diagonals, so that
// the lines lie over the fills. The corner mask m, the diagonals g and the fills arrive already
// turned; the box's own are unturned and must not be used here.
bool DrawBoxShape(CDC& dc, CDravikDoc& doc, const CFormBox& box, POINT a, POINT c, int m, int16_t q, int g,
                  int16_t w, const area_fill (&fills)[4], const std::vector<uint16_t>* highlights, int index)
{
    // 1. Selection or highlight pen.
    const int selection = doc.FindInSelection(&box);
    // Must be deselected before it is destroyed, which is why each way out below calls restorePen
    // first.
    CPen marked;
    CPen* previousPen = nullptr;
    bool markerDue = false;
    int16_t e = w;
    if (selection >= 0) {
        if (marked.CreatePen(PS_SOLID, w, kSelectedPen))
            previousPen = dc.SelectObject(&marked);
        // The marker belongs to the box itself (index -1); its repetitions get just the pen.
        markerDue = index < 0;
        // A selected box without a border still gets an outline of width 1.
        e = w == 0 ? int16_t{1} : w;
    } else if (IsHighlightedRepeat(highlights, index) && marked.CreatePen(PS_SOLID, w, kHighlightedRepeatPen)) {
        previousPen = dc.SelectObject(&marked);
    }
    const auto restorePen = [&]() {
        if (previousPen)
            dc.SelectObject(previousPen);
        previousPen = nullptr;
    };

    // 2-4. Shading, foreground and fill colour.
    const AreaShade common = CommonAreaShade(fills);
    const bool commonShading = !box.suppressed && common.pattern != 0;
    // Side areas are bounded by the diagonals, so without diagonals, fills that have no common
    // shade are not drawn.
    const bool areaShading = !box.suppressed && !commonShading && g != 0 && AnyAreaShaded(fills);
    if (ColorTableEnabled() && box.lineColour.slot != 0)
        dc.SetTextColor(GetDocColorValue(doc, box.lineColour, false));
    // White stays for a suppressed or unfilled box and when the colour table is off. With
    // WhiteBoxes on, an unfilled box is thus filled in white.
    COLORREF f = kWhite;
    if (!box.suppressed && box.filled && ColorTableEnabled())
        f = GetWorkspace()->m_Preferences.ShowFifthColourMagenta() && doc.IsFifthColor(box.fillColour.slot)
                ? kFifthColourFeedback
                : GetDocColorValue(doc, box.fillColour, false);
    const bool solid = box.filled || doc.WhiteBoxes;
    const bool greyForeground = box.lineColour.slot == 0 && common.pattern != kBlackPattern;
    // Three points for each corner in kCornerOrder, the halfway point third. All start at the
    // square corner, so without rounding the diagonals run from corner to corner.
    POINT corners[12];
    for (int i = 0; i < 12; ++i)
        corners[i] = CornerPoint(kCornerOrder[i / 3], a, c);

    if (m == 0) {
        // 6. A rectangle.
        CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
        // With the null pen, GDI's Rectangle comes out one unit smaller each way, which the + 1
        // makes up for.
        const auto fillRect = [&]() { dc.Rectangle(a.x, a.y, c.x + 1, c.y + 1); };
        if (commonShading) {
            if (greyForeground)
                dc.SetTextColor(kPatternGrey);
            CBrush pattern;
            CBrush* previous = SelectPatternBrush(dc, pattern, common.pattern, common.percent);
            {
                const FillModes modes(dc, doc, false);
                fillRect();
                // The colour goes over the pattern in the same raster mode; a plain copy would
                // cover the pattern.
                if (box.filled && !doc.WhiteBoxes)
                    FillSolid(dc, f, fillRect);
            }
            if (previous)
                dc.SelectObject(previous);
        } else if (areaShading) {
            if (solid)
                FillSolid(dc, f, fillRect);
            DrawBoxAreaFills(dc, doc, box, a, c, m, g, e, fills, common);
        } else if (solid) {
            const FillModes modes(dc, doc, true);
            FillSolid(dc, f, fillRect);
        }
        dc.SelectObject(oldPen);
        if (markerDue && !DrawSelectionMarker(dc, doc, a, {c.x, a.y}, selection, false)) {
            restorePen();
            return false;
        }
        dc.SetBkColor(kWhite);
        if (box.lineColour.slot != 0)
            dc.SetTextColor(kBlack);
        if (e > 0) {
            CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
            doc.DrawStyledRectangle(dc, a, c, box.lineStyle, e);
            dc.SelectObject(oldBrush);
        }
    } else {
        // 7. Rounded corners.
        const auto fillRounded = [&]() {
            CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
            doc.DrawRoundedRectOutline(dc, nullptr, a, c, m, q, 0, e, true);
            dc.SelectObject(oldPen);
        };
        if (commonShading) {
            if (greyForeground)
                dc.SetTextColor(kPatternGrey);
            CBrush pattern;
            CBrush* previous = SelectPatternBrush(dc, pattern, common.pattern, common.percent);
            {
                const FillModes modes(dc, doc, false);
                fillRounded();
                if (box.filled && !doc.WhiteBoxes)
                    FillSolid(dc, f, fillRounded);
            }
            if (previous)
                dc.SelectObject(previous);
        } else if (areaShading) {
            if (solid)
                FillSolid(dc, f, fillRounded);
            DrawBoxAreaFills(dc, doc, box, a, c, m, g, e, fills, common);
        } else if (solid) {
            // White is copied over what lies beneath; another colour is combined by the document's
            // fill modes. With WhiteBoxes on, the dc's modes stay as they are.
            const FillModes modes(dc, doc, f == kWhite);
            FillSolid(dc, f, fillRounded);
        }
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.SetBkColor(kWhite);
        if (box.lineColour.slot != 0)
            dc.SetTextColor(kBlack);
        doc.DrawRoundedRectOutline(dc, corners, a, c, m, q, box.lineStyle, e, false);
        dc.SelectObject(oldBrush);
        if (markerDue && !DrawSelectionMarker(dc, doc, a, {c.x, a.y}, selection, false)) {
            restorePen();
            return false;
        }
    }
    restorePen();

    // 9. Diagonals between the halfway points of the corners.
    if (e > 0) {
        const auto diagonal = [&](POINT from, POINT to) {
            doc.DrawingPoint = from;
            dc.MoveTo(from);
            doc.DrawStyledLine(dc, to, box.lineStyle, e);
        };
        // Index 5 is the halfway point of bottom left and 11 that of top right, so bit 1 draws the
        // rising diagonal; bit 2 joins 2 (top left) and 8 (bottom right).
        if (g & 1)
            diagonal(corners[1 * 3 + 2], corners[3 * 3 + 2]);
        if (g & 2)
            diagonal(corners[0 * 3 + 2], corners[2 * 3 + 2]);
    }
    return true;
}
