// Circles on the design view: feedback or own colour, solid and sector
// fills, whole or quartered outlines, diagonals and the selection pens.

#include <cmath>
#include <vector>

#include "workspace/Workspace.h"
#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormCircle.h"
#include "model/FormRepeats.h"
#include "model/ScopedGrid.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "core/MilliDotsToDots.h"

namespace {

constexpr COLORREF kCircleWhite = 0xFFFFFF;
constexpr COLORREF kCircleBlack = 0;
// Radians between two points of an outline; a whole turn takes 126 of them, the last at 6.25.
constexpr double kStep = 0.05;
constexpr double kNearlyWhole = 6.183185307179587;  // 2 pi - 0.1
constexpr double kTwoPi = 6.283185307179586;
// Sectors in counter-clockwise order on the view: top, left, bottom, right
// (fill indexes 1, 0, 3, 2).
constexpr int kSectorsAround[] = {1, 0, 3, 2};

// The diagonal direction a sector starts from, counter-clockwise: top from
// the upper right, left from the upper left, bottom from the lower left,
// right from the lower right.
POINT SectorStart(int around, POINT c, int32_t d)
{
    // On the view y grows downwards, so c.y - d lies above the centre. The point after sector 3 is
    // that of sector 0, which is why callers reduce the index modulo 4.
    switch (around) {
    case 0:
        return {c.x + d, c.y - d};
    case 1:
        return {c.x - d, c.y - d};
    case 2:
        return {c.x - d, c.y + d};
    default:
        return {c.x + d, c.y + d};
    }
}

void FillCircleSector(CDC& dc, CDravikDoc& doc, const area_fill& fill, const RECT& square, POINT from, POINT to)
{
    CBrush brush;
    CBrush* previous = SelectPatternBrush(dc, brush, fill.pattern, fill.percent);
    const int bkMode = dc.SetBkMode(doc.FillBkMode);
    const int rop = dc.SetROP2(doc.FillRop);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    // Pie uses only the directions from the centre to the two points, so they need not lie on the
    // circle. It runs counter-clockwise by default, the order in which the sectors are numbered.
    // The null pen keeps edges from being drawn between sectors.
    dc.Pie(square.left, square.top, square.right, square.bottom, from.x, from.y, to.x, to.y);
    dc.SelectObject(oldPen);
    dc.SetROP2(rop);
    dc.SetBkMode(bkMode);
    // The local brush must leave the device context before it is destroyed; without a previous
    // brush there is nothing to put back.
    if (previous)
        dc.SelectObject(previous);
}

// Sectors with patterns, neighbours with equal fills as one pie.
void FillSectors(CDC& dc, CDravikDoc& doc, const area_fill (&fills)[4], const RECT& square, POINT centre,
                 int32_t radius)
{
    // For radius 100, h is 71 and d is 29. Equal offsets in x and y point along the 45 degree
    // lines, which is all the pie needs.
    const int32_t h = RoundDivSqrt2(radius);
    const int32_t d = radius - h;
    const auto fillAt = [&fills](int around) -> const area_fill& { return fills[kSectorsAround[around % 4]]; };
    // Begin where a run of equal fills begins, so that no run is split.
    int begin = 0;
    // Compares each sector with the one before it; i + 3 stands for i - 1 without going negative.
    // For A, A, B, A around the circle, begin is 2: B becomes one pie, and the A sectors at 3, 0
    // and 1 become a single pie of three.
    for (int i = 0; i < 4; ++i)
        if (!SameAreaShade(fillAt(i + 3), fillAt(i))) {
            begin = i;
            break;
        }
    for (int n = 0; n < 4;) {
        const int first = begin + n;
        int count = 1;
        while (n + count < 4 && SameAreaShade(fillAt(first + count), fillAt(first)))
            ++count;
        // A run without a pattern draws nothing, but its sectors are still counted off.
        if (fillAt(first).pattern != 0)
            FillCircleSector(dc, doc, fillAt(first), square, SectorStart(first % 4, centre, d),
                             SectorStart((first + count) % 4, centre, d));
        n += count;
    }
}

}  // namespace

// The start has to be the rightmost point, since the centre is derived from it by going left by
// the rounded radius. Points then run counter-clockwise on the view, because the sine is
// subtracted from y.
void DrawStyledCircle(CDC& dc, CDravikDoc& doc, int style, POINT start, int16_t width, double r, double sweep)
{
    const POINT centre{start.x - static_cast<int32_t>(r + 0.5), start.y};
    // Below a radius of 10 dots the outline is drawn unbroken whatever the style.
    const bool plain = style == 0 || r < 10;
    // Dash and period grow with the pen, and style 1 has the longer ones. With width 4, style 1
    // draws up to 18 and starts again above 40; other broken styles draw up to 6 and start again
    // above 16.
    const double drawUpTo = style == 1 ? width * 0.5 + 16 : width * 0.5 + 4;
    const double resetAbove = style == 1 ? 2.0 * width + 32 : 2.0 * width + 8;
    double m = 0;
    doc.DrawingPoint = start;
    dc.MoveTo(start);
    for (double t = 0; t < sweep; t += kStep) {
        const POINT p{static_cast<int32_t>(std::cos(t) * r + centre.x + 0.5),
                      static_cast<int32_t>(start.y - std::sin(t) * r + 0.5)};
        if (plain) {
            dc.LineTo(p);
        } else {
            if (m > resetAbove)
                m = 0;
            if (m <= drawUpTo)
                dc.LineTo(p);
            else
                dc.MoveTo(p);
            // Arc length gained per step. With radius 100 it is 5 dots, so at width 4 the shorter
            // pattern runs 0 and 5 drawn, 10 and 15 skipped, then 20 exceeds 16 and goes back to
            // 0.
            m += r * kStep;
        }
        doc.DrawingPoint = p;
    }
    // The last step stops short of the full turn, so a whole circle is closed by a line back to
    // the start, in broken styles too. A shorter sweep stays open.
    if (sweep >= kNearlyWhole) {
        dc.LineTo(start);
        doc.DrawingPoint = start;
    }
}

int CFormCircle::DrawOnView(CDC& dc, CDravikDoc& doc, bool forceFeedback, const DesignPlacement* placement) const
{
    int16_t w = width;
    const bool hasFill = filled || AnyAreaShaded(fills);
    const bool special = doc.IsFifthColor(penColour.slot) || doc.IsSixthColor(penColour.slot);
    const bool zeroLines = GetWorkspace()->m_Preferences.ShowZeroLines();
    const bool fifthMagenta = GetWorkspace()->m_Preferences.ShowFifthColourMagenta();
    // A circle shows its own colour only with a pen width, not suppressed and outside the fifth
    // and sixth colours. Failing that, feedback may stand in for it on the screen, never while
    // printing.
    const bool ownColour = w != 0 && !suppressed && !special;
    const bool feedback = !ownColour && !doc.Printing &&
                          (forceFeedback || (zeroLines && !hasFill) || fifthMagenta || doc.FindInSelection(this) >= 0);
    // Gives feedback a visible line. A selected, unfilled circle of width 0 gets width 1 on the
    // screen even with both preferences off; while printing it keeps 0 and the next test ends the
    // call. A special colour shown by preference keeps its real width unless it is suppressed.
    if (feedback && ((w == 0 && zeroLines) || suppressed || (!special && !fifthMagenta)))
        w = 1;
    // Having nothing to draw counts as success; 0 is left for a pen that could not be made. A
    // filled circle of width 0 goes on, and only its outline is skipped later.
    if (radiusDots <= 0 || (w <= 0 && !hasFill))
        return 1;

    const ScopedGrid grid(doc, gridNumber);
    LOGBRUSH brush{};
    brush.lbColor = feedback ? (special ? kFifthColourFeedback : kFeedback) : GetDocColorValue(doc, penColour, false);
    CPen pen;
    if (!pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, w, &brush)) {
        dc.SetTextColor(kCircleBlack);
        return 0;
    }
    CPen* previous = dc.SelectObject(&pen);
    POINT centre{centreXDots + doc.GridOriginDotsX, centreYDots + doc.GridOriginDotsY};
    doc.RotatePointForDesign(placement, centre);
    // Turning is done on copies: the centre moves as a point, while quarters, diagonals and fills
    // change places. The circle itself stays as designed.
    int turnedQuarters = quarters, turnedDiagonals = diagonals, sectors = sectorMask;
    area_fill turned[4] = {fills[0], fills[1], fills[2], fills[3]};
    RotateBoxAttributesForDesign(placement, turnedQuarters, turnedDiagonals, sectors, turned);
    DrawCircleShape(dc, doc, *this, centre, radiusDots, turnedQuarters, turnedDiagonals, w, turned, nullptr, -1);
    if (repeats.count != 0)
        DrawRepeats(dc, doc, w, nullptr, placement);
    // The pen is local, so it must be deselected before it goes out of scope, and only after the
    // repeats, which draw with it.
    dc.SelectObject(previous);
    dc.SetTextColor(kCircleBlack);
    return 1;
}

// Draws with the pen and the grid the caller has selected. It turns the attributes itself, so the
// caller need not pass turned ones.
void CFormCircle::DrawRepeats(CDC& dc, CDravikDoc& doc, int16_t w, const std::vector<uint16_t>* highlights,
                              const DesignPlacement* placement) const
{
    int turnedQuarters = quarters, turnedDiagonals = diagonals, sectors = sectorMask;
    area_fill turned[4] = {fills[0], fills[1], fills[2], fills[3]};
    RotateBoxAttributesForDesign(placement, turnedQuarters, turnedDiagonals, sectors, turned);
    const int32_t cx = ResolveValueUnit(doc, centreX);
    const int32_t cy = ResolveValueUnit(doc, centreY);
    const std::vector<RepeatOrigin> origins = RepeatOrigins(doc, repeats, cx, cy);
    for (size_t i = 0; i < origins.size(); ++i) {
        // The grid origin is added before the conversion to dots, so each centre is rounded once
        // and errors do not add up over the repeats.
        POINT centre{MilliDotsToDots(origins[i].x + doc.GridOriginX), MilliDotsToDots(origins[i].y + doc.GridOriginY)};
        doc.RotatePointForDesign(placement, centre);
        DrawCircleShape(dc, doc, *this, centre, radiusDots, turnedQuarters, turnedDiagonals, w, turned, highlights,
                        static_cast<int>(i));
    }
}

// Returns false only when the selection marker cannot be drawn, and then the diagonals are left
// out. The index tells the circle itself, -1, from its repeats.
bool DrawCircleShape(CDC& dc, CDravikDoc& doc, const CFormCircle& circle, POINT c, int32_t r, int quarters,
                     int diagonals, int16_t w, const area_fill (&fills)[4], const std::vector<uint16_t>* highlights,
                     int index)
{
    const RECT square{c.x - r, c.y - r, c.x + r, c.y + r};
    const int selection = doc.FindInSelection(&circle);
    CPen marked;
    CPen* previousPen = nullptr;
    bool handleDue = false;
    int16_t e = w;
    // Selection takes precedence over a highlighted repeat. The marker is due only for the circle
    // itself, not for its repeats, and a selected circle of width 0 still gets an outline of width
    // 1.
    if (selection >= 0) {
        if (marked.CreatePen(PS_SOLID, w, kSelectedPen))
            previousPen = dc.SelectObject(&marked);
        handleDue = index < 0;
        e = w == 0 ? int16_t{1} : w;
    } else if (IsHighlightedRepeat(highlights, index) && marked.CreatePen(PS_SOLID, w, kHighlightedRepeatPen)) {
        previousPen = dc.SelectObject(&marked);
    }
    const AreaShade common = CommonAreaShade(fills);

    // Fills, with the null pen.
    CGdiObject* fillPen = dc.SelectStockObject(NULL_PEN);
    // Unlike the modes and the background colour, the text colour is not put back here; DrawOnView
    // sets it to black when it has finished.
    if (circle.penColour.slot != 0)
        dc.SetTextColor(GetDocColorValue(doc, circle.penColour, false));
    const int bkMode = dc.GetBkMode();
    const int rop = dc.GetROP2();
    const COLORREF bkColour = dc.GetBkColor();
    // Without a solid fill the two modes are still set, because a pattern or the sectors below are
    // painted under them.
    if (circle.suppressed || !circle.filled) {
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        dc.SetBkMode(doc.FillBkMode);
        dc.SetROP2(doc.FillRop);
        dc.SelectObject(oldBrush);
    } else {
        const COLORREF f = GetWorkspace()->m_Preferences.ShowFifthColourMagenta() && doc.IsFifthColor(circle.fillColour.slot)
                               ? kFifthColourFeedback
                               : GetDocColorValue(doc, circle.fillColour, false);
        dc.SetBkColor(f);
        // White is copied opaquely, so it covers what lies beneath whatever FillRop would do;
        // other colours go through the document's modes.
        dc.SetBkMode(f == kCircleWhite ? OPAQUE : doc.FillBkMode);
        dc.SetROP2(f == kCircleWhite ? R2_COPYPEN : doc.FillRop);
        CBrush solid;
        if (solid.CreateSolidBrush(f)) {
            CBrush* oldBrush = dc.SelectObject(&solid);
            dc.Ellipse(square.left, square.top, square.right, square.bottom);
            dc.SelectObject(oldBrush);
        }
    }
    if (!circle.suppressed) {
        // A pattern shared by the whole circle is painted as one ellipse. Differing sectors are
        // painted only when there is a diagonal; without one no pattern appears.
        if (common.pattern != 0) {
            CBrush pattern;
            CBrush* oldBrush = SelectPatternBrush(dc, pattern, common.pattern, common.percent);
            dc.Ellipse(square.left, square.top, square.right, square.bottom);
            if (oldBrush)
                dc.SelectObject(oldBrush);
        } else if (diagonals != 0 && AnyAreaShaded(fills)) {
            FillSectors(dc, doc, fills, square, c, r);
        }
    }
    // The pen has to come back before the outline, which would be invisible with the null pen.
    dc.SelectObject(fillPen);
    dc.SetBkMode(bkMode);
    dc.SetROP2(rop);
    dc.SetBkColor(bkColour);

    // Outline, whole or by quarters.
    if (e > 0) {
        CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
        if ((quarters & 15) == 15) {
            DrawStyledCircle(dc, doc, circle.lineStyle, {square.right - 1, c.y - 1}, e, r, kTwoPi);
        } else {
            // Each quarter runs counter-clockwise, and they are taken in that order too, so
            // neighbours join up: a mask of 5 goes from the top to the left and on to the bottom.
            // The reference is the corner of the square outside the arc.
            const auto quarter = [&](POINT from, POINT to, POINT reference) {
                doc.DrawingPoint = from;
                dc.MoveTo(from);
                doc.DrawStyledArc(dc, circle.lineStyle, from, to, c, e, kTwoPi / 4, r, reference);
            };
            if (quarters & 1)
                quarter({c.x, square.top}, {square.left, c.y}, {square.left, square.top});
            if (quarters & 4)
                quarter({square.left, c.y}, {c.x, square.bottom}, {square.left, square.bottom});
            if (quarters & 8)
                quarter({c.x, square.bottom}, {square.right, c.y}, {square.right, square.bottom});
            if (quarters & 2)
                quarter({square.right, c.y}, {c.x, square.top}, {square.right, square.top});
        }
        dc.SelectObject(oldBrush);
    }
    // From here on the caller's pen is selected again, so the diagonals are drawn with that pen
    // and not with the selection or highlight pen.
    if (previousPen)
        dc.SelectObject(previousPen);
    if (handleDue && !DrawSelectionMarker(dc, doc, {c.x, square.top}, {c.x, square.top}, selection, false))
        return false;

    if (e > 0) {
        // Places the ends of the diagonals on the circle: for radius 100, a is 71, and the rising
        // one runs from 71 left and below the centre to 71 right and above it.
        const int32_t a = RoundDivSqrt2(r);
        const auto diagonal = [&](POINT from, POINT to) {
            doc.DrawingPoint = from;
            dc.MoveTo(from);
            doc.DrawStyledLine(dc, to, circle.lineStyle, e);
        };
        if (diagonals & 1)
            diagonal({c.x - a, c.y + a}, {c.x + a, c.y - a});
        if (diagonals & 2)
            diagonal({c.x - a, c.y - a}, {c.x + a, c.y + a});
    }
    return true;
}
