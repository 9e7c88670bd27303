// Paths on the design view: feedback or own colour, filled closed paths,
// outlines with rounded corners, repetitions and the selection pens.

#include <algorithm>
#include <cmath>
#include <vector>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormPath.h"
#include "model/DrawingGeometry.h"
#include "model/FormRepeats.h"
#include "model/ScopedGrid.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "core/MilliDotsToDots.h"

namespace {

constexpr COLORREF kPathWhite = 0xFFFFFF;
constexpr COLORREF kPathBlack = 0;
constexpr int kPathBlackPattern = 6;
// Angles in radians at the corner point: under 0.27, about 15 degrees, or over 2.8, about 160
// degrees, no arc is drawn.
constexpr double kSharpAngle = 0.27;
constexpr double kFlatAngle = 2.8;
constexpr double kTooLongFactor = 1.7;
constexpr double kQuarterTurn = 1.570796;
// Stands in as x where a normal offers no usable crossing, so that no division by zero takes
// place.
constexpr double kNoIntersectionX = 5000;
constexpr int kFillArcStyle = 3;

int32_t Round(double v) { return static_cast<int32_t>(v + 0.5); }

// Turns the direction by a quarter turn instead of using -1/slope, so slope 0 gives a huge finite
// value, not a division by zero; slope 2 gives about -0.5.
double NormalSlope(double slope) { return std::tan(std::atan(slope) - kQuarterTurn); }

// How one corner is rounded.
struct CornerRounding {
    int32_t r = 0;          // where the rounding starts, dots
    POINT t1{}, t2{};       // tangent points towards the previous and next point
    POINT centre{};
    double radius = 1;
    double sweep = 0;
    double angle = 0;
    bool tooLong = false;   // 1.7 r exceeds a neighbouring segment
    bool beyondSegment = false;  // r itself does
};

// q is the corner, p the point before it and n the point after it. The tangent points are placed
// first, by the distance r along each side; angle, centre, radius and sweep are then derived from
// them.
CornerRounding RoundCorner(const path_point& point, POINT q, POINT p, POINT n)
{
    CornerRounding c;
    const int32_t toPrevious = PointDistance(q, p);
    const int32_t toNext = PointDistance(q, n);
    c.r = CornerRoundingDistance(point, toPrevious, toNext);
    const double s1 = LineSlope(q.x, q.y, p.x, p.y);
    const double s2 = LineSlope(q.x, q.y, n.x, n.y);
    OffsetPointsBySlopes(QuadrantOf(q.x, q.y, p.x, p.y), QuadrantOf(q.x, q.y, n.x, n.y), q, c.t1, c.t2, c.r, s1, s2);
    double d1 = PointDistanceReal(q, c.t1), d2 = PointDistanceReal(q, c.t2);
    if (d1 == 0)
        d1 = 1;
    if (d2 == 0)
        d2 = 1;
    const double d3 = PointDistanceReal(c.t1, c.t2);
    // Law of cosines in the triangle of corner and tangent points: d1 = d2 = 10 with d3 squared
    // 200 gives cosine 0, a right angle. The clamp holds rounding errors inside the range acos
    // accepts.
    const double cosine = std::clamp((d1 * d1 + d2 * d2 - d3 * d3) / (2 * d1 * d2), -1.0, 1.0);
    c.angle = std::acos(cosine);
    const bool acute = d3 * d3 <= d1 * d1 + d2 * d2;
    c.centre = FindRoundingCentre(c.t1, c.t2, s1, s2, acute);
    // The centre is rounded to whole dots and may lie nearer one tangent point, hence the mean.
    c.radius = (PointDistanceReal(c.centre, c.t1) + PointDistanceReal(c.centre, c.t2)) / 2;
    if (c.radius == 0)
        c.radius = 1;
    const double r2 = 2 * c.radius * c.radius;
    c.sweep = std::acos(std::clamp((r2 - d3 * d3) / r2, -1.0, 1.0));
    // With r 60 and a side of 100, 1.7 x 60 = 102 makes the corner too long while r itself still
    // fits.
    c.tooLong = kTooLongFactor * c.r > toNext || kTooLongFactor * c.r > toPrevious;
    c.beyondSegment = c.r > toNext || c.r > toPrevious;
    return c;
}

}  // namespace

// The centre lies where the normals through both tangent points cross. Nearly upright or level
// cases are taken out first, because solving the general equation with huge slopes would magnify
// rounding errors.
POINT FindRoundingCentre(POINT t1, POINT t2, double s1, double s2, bool acute)
{
    const double n1 = NormalSlope(s1);
    const double n2 = NormalSlope(s2);
    const auto onFirstAtY = [&](double y) {
        const double x = n1 == 0 ? kNoIntersectionX : t1.x + (y - t1.y) / n1;
        return POINT{Round(x), Round(y)};
    };
    const auto onFirstAtX = [&](double x) { return POINT{Round(x), Round(t1.y + n1 * (x - t1.x))}; };
    const auto onSecondAtX = [&](double x) { return POINT{Round(x), Round(t2.y + n2 * (x - t2.x))}; };
    const bool steep = std::abs(s1) > 3 && std::abs(s2) > 3;
    if ((std::abs(s1) <= 1 && std::abs(s2) <= 0.85 && acute) || (steep && !acute && std::abs(n1) < 10 &&
                                                                 std::abs(n2) < 10))
        return onFirstAtY((t1.y + t2.y) / 2.0);
    // The first normal is all but vertical, so x is taken from t1. With t1 (90, 0), t2 (100, 10)
    // and n2 near 0 the centre is (90, 10).
    if (std::abs(n1) >= 10)
        return onSecondAtX(t1.x);
    if (std::abs(n2) >= 10)
        return onFirstAtX(t2.x);
    if (steep && acute)
        return onFirstAtX((t1.x + t2.x) / 2.0);
    if (n1 == n2)
        return onFirstAtX(kNoIntersectionX);
    return onFirstAtX((t2.y - t1.y + n1 * t1.x - n2 * t2.x) / (n1 - n2));
}

// Traces the outline once: for a fill as a device path, painted at the end with the brush the
// caller selected, otherwise line by line in the path's style. It starts at the first point or,
// for a rounded first corner that fits its sides, at that corner's T1. Later rounded corners are
// entered at T1 too.
void CFormPath::BuildPathOutline(CDC& dc, CDravikDoc& doc, POINT offset, int16_t w, bool fill,
                                 const DesignPlacement* placement) const
{
    const size_t count = points.size();
    if (count == 0)
        return;
    std::vector<POINT> p(count);
    std::vector<POINT> raw(count);  // dots without the offset
    for (size_t i = 0; i < count; ++i) {
        const int32_t x = ResolveValueUnit(doc, points[i].x);
        const int32_t y = ResolveValueUnit(doc, points[i].y);
        raw[i] = {MilliDotsToDots(x), MilliDotsToDots(y)};
        p[i] = {MilliDotsToDots(x + offset.x), MilliDotsToDots(y + offset.y)};
        doc.RotatePointForDesign(placement, p[i]);
    }
    // DrawingPoint moves together with the device position, because DrawStyledLine is given an end
    // point but no start.
    const auto moveTo = [&](POINT to) {
        doc.DrawingPoint = to;
        dc.MoveTo(to);
    };
    const auto lineTo = [&](POINT to) {
        if (fill) {
            doc.DrawingPoint = to;
            dc.LineTo(to);
        } else {
            doc.DrawStyledLine(dc, to, lineStyle, w);
        }
    };
    const auto arcTo = [&](const CornerRounding& c, POINT corner) {
        doc.DrawStyledArc(dc, fill ? kFillArcStyle : lineStyle, c.t1, c.t2, c.centre, w, c.sweep, c.radius, corner);
        doc.DrawingPoint = c.t2;
        dc.MoveTo(c.t2);
    };
    // The rest of a corner once the outline stands at T1.
    const auto finishCorner = [&](const CornerRounding& c, POINT corner) {
        // A long or sharp corner stays a point. A nearly straight one goes through the corner to
        // T2, so the next side starts at the same place as after an arc.
        if (c.tooLong || c.angle < kSharpAngle) {
            lineTo(corner);
        } else if (c.angle > kFlatAngle) {
            lineTo(corner);
            lineTo(c.t2);
        } else {
            arcTo(c, corner);
        }
    };

    moveTo(p[0]);
    POINT closingTarget = p[0];
    bool began = false;
    bool firstRounded = false;
    // The first corner needs a side before it, so the path must be closed or end where it began.
    // The ends are compared in raw, free of offset and rotation.
    if (points[0].rounded == 1 && count > 1 &&
        (closed || (NearlyEqual(raw[0].x, raw[count - 1].x) && NearlyEqual(raw[0].y, raw[count - 1].y)))) {
        firstRounded = true;
        const CornerRounding c = RoundCorner(points[0], p[0], p[count - 1], p[1]);
        // A rounding longer than a side is given up, and the path starts and closes at the corner
        // itself.
        if (c.tooLong && c.beyondSegment) {
            closingTarget = p[0];
        } else {
            moveTo(c.t1);
            closingTarget = c.t1;
            if (fill) {
                dc.BeginPath();
                began = true;
            }
            if (!c.tooLong) {
                if (c.angle < kSharpAngle) {
                    lineTo(p[0]);
                } else if (c.angle > kFlatAngle) {
                    lineTo(p[0]);
                    lineTo(c.t2);
                } else {
                    arcTo(c, p[0]);
                }
            }
        }
    }
    if (fill && !began)
        dc.BeginPath();
    for (size_t i = 1; i < count; ++i) {
        const bool last = i == count - 1;
        // An open end has no following side. When the first corner was treated as rounded the path
        // comes back to its start, and the last corner takes p[0] as its next point.
        if (points[i].rounded != 1 || (last && !firstRounded)) {
            lineTo(p[i]);
            continue;
        }
        const CornerRounding c = RoundCorner(points[i], p[i], p[i - 1], last ? p[0] : p[i + 1]);
        lineTo(c.t1);
        finishCorner(c, p[i]);
    }
    if (closed)
        lineTo(closingTarget);
    if (fill)
        FillAndStrokePath(dc);
}

// Returns 0 just when the pen can't be made; a path with nothing to show returns 1, as a drawn one
// does.
int CFormPath::DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const
{
    int16_t w = width;
    const bool hasFill = filled || fillPattern != 0;
    const bool special = doc.IsFifthColor(penColour.slot);
    const bool zeroLines = GetWorkspace()->m_Preferences.ShowZeroLines();
    const bool fifthMagenta = GetWorkspace()->m_Preferences.ShowFifthColourMagenta();
    const bool ownColour = w != 0 && !suppressed && !special && !(zeroLines && IsDocColorWhite(doc, penColour.slot));
    const bool feedback = !ownColour && !doc.Printing &&
                          (forceFeedback || (zeroLines && !hasFill) || fifthMagenta || doc.FindInSelection(this) >= 0);
    // Feedback replaces the path's width with one dot: an unfilled white path 5 dots wide is drawn
    // with 1 when zero lines are shown. In the fifth-colour cases it keeps its width, unless that
    // is zero and zero lines are shown.
    if (feedback && ((w == 0 && zeroLines) || suppressed || (!special && !fifthMagenta)))
        w = 1;
    // Zero width passes for a closed path with a fill, which can show without an outline.
    if (suppressed || (w <= 0 && !(closed && hasFill)))
        return 1;
    const ScopedGrid grid(doc, gridNumber);
    if (points.empty())
        return 1;
    LOGBRUSH brush{};
    brush.lbColor = feedback ? (special || fifthMagenta ? kFifthColourFeedback : kFeedback)
                             : GetDocColorValue(doc, penColour, false);
    CPen pen;
    if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, w, &brush)) {
        dc.SetTextColor(kPathBlack);
        return 0;
    }
    CPen* previous = dc.SelectObject(&pen);
    const POINT offset{doc.GridOriginX, doc.GridOriginY};
    // Index -1 marks the path itself, which alone gets the selection handle; repetitions count
    // from 0.
    DrawPathShape(dc, doc, offset, w, nullptr, -1, placement);
    if (repeats.count != 0)
        DrawRepeats(dc, doc, w, nullptr, placement);
    // A selected pen can't be deleted, so the old one goes back before pen is destroyed.
    dc.SelectObject(previous);
    dc.SetTextColor(kPathBlack);
    return 1;
}

// Draws one copy from back to front: pattern, solid fill, outline, then the selection marker. If a
// marking pen can't be made, the caller's pen stays in use.
bool CFormPath::DrawPathShape(CDC& dc, CDravikDoc& doc, POINT offset, int16_t w,
                              const std::vector<uint16_t>* highlights, int index,
                              const DesignPlacement* placement) const
{
    const int selection = doc.FindInSelection(this);
    CPen marked;
    CPen* previousPen = nullptr;
    bool handleDue = false;
    int16_t e = w;
    if (selection >= 0) {
        if (marked.CreatePen(PS_SOLID, w, kSelectedPen))
            previousPen = dc.SelectObject(&marked);
        handleDue = index < 0;
        e = w == 0 ? int16_t{1} : w;
    } else if (IsHighlightedRepeat(highlights, index) && marked.CreatePen(PS_SOLID, w, kHighlightedRepeatPen)) {
        previousPen = dc.SelectObject(&marked);
    }

    if (closed) {
        // The null pen keeps the fills from drawing an edge. The outline follows later in its own
        // style, with the pen put back at the end of this block.
        CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
        const COLORREF f = GetWorkspace()->m_Preferences.ShowFifthColourMagenta() && doc.IsFifthColor(fillColour.slot)
                               ? kFifthColourFeedback
                               : GetDocColorValue(doc, fillColour, false);
        const COLORREF oldText = dc.GetTextColor();
        const int bkMode = dc.GetBkMode();
        const int rop = dc.GetROP2();
        const auto modesFor = [&](bool whiteSolid) {
            // A white solid fill is copied over what lies beneath it, whatever raster operation
            // the document sets for the others.
            dc.SetBkMode(whiteSolid ? OPAQUE : doc.FillBkMode);
            dc.SetROP2(whiteSolid ? R2_COPYPEN : doc.FillRop);
        };
        if (penColour.slot == 0 && fillPattern != kPathBlackPattern)
            dc.SetTextColor(kPatternGrey);
        else if (penColour.slot != 0 && fillPattern != 0)
            dc.SetTextColor(GetDocColorValue(doc, penColour, false));
        if (!suppressed && fillPattern != 0) {
            CBrush pattern;
            CBrush* oldBrush = SelectPatternBrush(dc, pattern, fillPattern, shadePercent);
            modesFor(false);
            BuildPathOutline(dc, doc, offset, e, true, placement);
            if (oldBrush)
                dc.SelectObject(oldBrush);
        }
        if (!suppressed && filled) {
            CBrush solid;
            if (solid.CreateSolidBrush(f)) {
                CBrush* oldBrush = dc.SelectObject(&solid);
                modesFor(f == kPathWhite);
                BuildPathOutline(dc, doc, offset, e, true, placement);
                dc.SelectObject(oldBrush);
            }
        }
        dc.SetTextColor(penColour.slot == 0 && fillPattern != kPathBlackPattern ? kPathBlack : oldText);
        dc.SetBkMode(bkMode);
        dc.SetROP2(rop);
        dc.SelectObject(oldPen);
    }
    if (e >= 1) {
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        BuildPathOutline(dc, doc, offset, e, false, placement);
        dc.SelectObject(oldBrush);
    }
    if (previousPen)
        dc.SelectObject(previousPen);
    if (handleDue && points.size() >= 2) {
        // Same order as in BuildPathOutline, offset, rounding to dots, rotation, so the marker
        // meets the drawn points.
        POINT first{MilliDotsToDots(ResolveValueUnit(doc, points[0].x) + offset.x),
                    MilliDotsToDots(ResolveValueUnit(doc, points[0].y) + offset.y)};
        POINT second{MilliDotsToDots(ResolveValueUnit(doc, points[1].x) + offset.x),
                     MilliDotsToDots(ResolveValueUnit(doc, points[1].y) + offset.y)};
        doc.RotatePointForDesign(placement, first);
        doc.RotatePointForDesign(placement, second);
        return DrawSelectionMarker(dc, doc, first, second, selection, false);
    }
    return true;
}

void CFormPath::DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t w, const std::vector<uint16_t>* highlights,
                            const DesignPlacement* placement) const
{
    if (points.empty())
        return;
    const int32_t fx = ResolveValueUnit(doc, points[0].x);
    const int32_t fy = ResolveValueUnit(doc, points[0].y);
    const std::vector<RepeatOrigin> origins = RepeatOrigins(doc, repeats, fx, fy);
    for (size_t i = 0; i < origins.size(); ++i) {
        // An origin says where the first point goes, while the outline adds an offset to its own
        // points: first x 1000, origin 4000 and grid origin 200 give 3200, and the first point
        // lands at 4200.
        const POINT offset{origins[i].x - fx + doc.GridOriginX, origins[i].y - fy + doc.GridOriginY};
        DrawPathShape(dc, doc, offset, w, highlights, static_cast<int>(i), placement);
    }
}
