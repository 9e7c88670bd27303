// The document's drawing primitives: styled lines, arcs and rounded
// outlines from the current drawing point, design rotation and the colour
// tests of the 5th and 6th colours.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/DocColorSlots.h"
#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "model/DrawingGeometry.h"
#include "model/StyledDrawing.h"
#include "platform/gdi/CDC.h"

namespace {

constexpr double kPi = std::numbers::pi;

struct DashRule {
    int dash;
    int gap;
};

// The pen width lengthens both parts, the gap three times as fast as the dash. With width 10,
// style 2 gives a dash of 9 and a gap of 19, other styles 21 and 31.
DashRule StraightDashes(int style, int16_t width)
{
    const int k = style == 2 ? 4 : 16;
    return {width / 2 + k, 3 * width / 2 + k};
}

// The running-length limits of dashed arcs: draw while m <= drawUpTo, reset
// m when above resetAbove.
struct ArcDashes {
    double drawUpTo;
    double resetAbove;
};

// resetAbove is a whole period, dash plus gap: style 1 with width 10 draws up to 21 and starts
// again above 52, which is 21 + 31.
ArcDashes ArcDashRule(int style, int16_t width)
{
    if (style == 1)
        return {width * 0.5 + 16, 2.0 * width + 32};
    return {width * 0.5 + 4, 2.0 * width + 8};
}

POINT OnCircle(POINT centre, double radius, double angle)
{
    return {static_cast<int32_t>(centre.x + radius * std::cos(angle) + 0.5),
            static_cast<int32_t>(centre.y - radius * std::sin(angle) + 0.5)};
}

}  // namespace

// Draws from DrawingPoint to end and leaves both DrawingPoint and the device position at end, so
// that calls can be chained side by side. The pen is whatever dc has selected; width only sets the
// dash lengths.
void CDravikDoc::DrawStyledLine(CDC& dc, POINT end, int style, int16_t width)
{
    const POINT start = DrawingPoint;
    // In GDI a MoveTo inside an open path starts a new figure. Skipping a needless one, and
    // returning early for style 0, keeps consecutive solid sides connected.
    if (dc.GetCurrentPosition() != CPoint(start))
        dc.MoveTo(start);
    DrawingPoint = end;
    if (style == 0) {
        dc.LineTo(end);
        return;
    }
    const DashRule rule = StraightDashes(style, width);
    // A line within 3 units of vertical is drawn exactly vertical at start.x, from the smaller y
    // whatever its direction. With dash 21 and gap 31, a line from 0 to 100 gets strokes 0-21 and
    // 52-73. A zero-length line also lands here and draws no dash.
    if (std::abs(start.x - end.x) <= 3) {
        const int32_t last = std::max(start.y, end.y);
        for (int32_t y = std::min(start.y, end.y); y < last;) {
            dc.MoveTo(start.x, y);
            y = std::min(y + rule.dash, last);
            dc.LineTo(start.x, y);
            y += rule.gap;
        }
    } else if (std::abs(start.y - end.y) <= 3) {
        const int32_t last = std::max(start.x, end.x);
        for (int32_t x = std::min(start.x, end.x); x < last;) {
            dc.MoveTo(x, start.y);
            x = std::min(x + rule.dash, last);
            dc.LineTo(x, start.y);
            x += rule.gap;
        }
    } else {
        // Both differences exceed 3 here, so neither the slope division below nor the relative
        // error in correct() can divide by zero.
        const int length = PointDistance(start, end);
        const int passes = length / (rule.dash + rule.gap) + 1;
        const bool right = end.x > start.x;
        const bool down = end.y > start.y;
        const int sx = right ? 1 : -1;
        const int sy = down ? 1 : -1;
        const double target = static_cast<double>(end.y - start.y) / (end.x - start.x);
        const double ax = std::abs(end.x - start.x);
        const double ay = std::abs(end.y - start.y);
        POINT p = start;
        int corrections = 0;
        const auto advance = [&](int by) {
            if (length == 0)
                return;
            p.x += sx * static_cast<int>(ax / length * by + 0.5);
            p.y += sy * static_cast<int>(ay / length * by + 0.5);
        };
        const auto slopeOf = [&start](POINT q) { return static_cast<double>(q.y - start.y) / (q.x - start.x); };
        // Nudges p by single units until its slope from the start is as
        // near the line's as it gets (at most ten units over the whole line).
        const auto correct = [&]() {
            if (p.x == start.x)
                return;
            double f = slopeOf(p);
            while (corrections <= 10 && f != target) {
                // Raising y raises the slope only when the line runs right; to the left the x
                // difference is negative and the step turns round.
                const int step = right ? (target > f ? 1 : -1) : (target > f ? -1 : 1);
                p.y += step;
                const double g = slopeOf(p);
                // A step that makes the slope worse is taken back and ends the search. For target
                // 1.333 and p at (13, 17) from the start, 17/13 is 1.308 and 18/13 is 1.385, so y
                // stays at 17.
                if (std::fabs((target - g) / target) > std::fabs((target - f) / target)) {
                    p.y -= step;
                    break;
                }
                ++corrections;
                f = g;
            }
        };
        const auto beyondEnd = [&]() {
            const bool beyondX = right ? p.x > end.x + 5 : p.x < end.x - 5;
            const bool beyondY = down ? p.y > end.y + 5 : p.y < end.y - 5;
            return beyondX || beyondY;
        };
        for (int n = 0; n < passes; ++n) {
            advance(rule.dash);
            correct();
            // A dash that would pass the end by more than 5 units is not drawn.
            if (!beyondEnd())
                dc.LineTo(p);
            advance(rule.gap);
            correct();
            // Once the gap runs past the end, the pen waits on the end itself, so the closing
            // LineTo cannot draw backwards from an overshot point.
            dc.MoveTo(beyondEnd() ? end : p);
        }
        dc.LineTo(end);
    }
    // The straight branches can stop at the opposite end or short of a gap, so the device position
    // is brought back in line with DrawingPoint.
    dc.MoveTo(end);
}

void CDravikDoc::DrawStyledRectangle(CDC& dc, POINT topLeft, POINT bottomRight, int style, int16_t width)
{
    if (style == 0) {
        // GDI's Rectangle leaves out the right and bottom edges, hence the added 1. It also fills
        // with the selected brush and leaves DrawingPoint alone, whereas the dashed form draws
        // only the outline and ends at topLeft.
        dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1);
        return;
    }
    DrawingPoint = topLeft;
    dc.MoveTo(topLeft);
    DrawStyledLine(dc, {bottomRight.x, topLeft.y}, style, width);
    DrawStyledLine(dc, bottomRight, style, width);
    DrawStyledLine(dc, {topLeft.x, bottomRight.y}, style, width);
    DrawStyledLine(dc, topLeft, style, width);
}

// Draws a quarter turn with growing angle from start to end. The device position must already be
// at start, because the first point is reached with LineTo.
void CDravikDoc::DrawQuarterArc(CDC& dc, int style, POINT start, POINT end, int cornerType, int16_t width,
                                double radius)
{
    POINT centre;
    double first;
    // Each type picks the centre from one coordinate of either end, plus the angle at which start
    // lies: 0 is the top left corner, 1 the bottom left, 2 the bottom right and the rest the top
    // right.
    switch (cornerType) {
    case 0: centre = {start.x, end.y}; first = kPi / 2; break;
    case 1: centre = {end.x, start.y}; first = kPi; break;
    case 2: centre = {start.x, end.y}; first = 3 * kPi / 2; break;
    default: centre = {end.x, start.y}; first = 0; break;
    }
    // Below a radius of 10 the dashes are dropped and the arc is drawn solid.
    const bool plain = style == 0 || radius < 10;
    const ArcDashes rule = ArcDashRule(style, width);
    double run = 0;
    for (double a = first; a < first + kPi / 2; a += 0.05) {
        const POINT t = OnCircle(centre, radius, a);
        if (plain) {
            dc.LineTo(t);
        } else {
            if (run > rule.resetAbove)
                run = 0;
            if (run <= rule.drawUpTo)
                dc.LineTo(t);
            else
                dc.MoveTo(t);
            // run is the arc length covered so far. With radius 100 each step adds 5, so for
            // limits 21 and 52 the points at 0 to 20 are drawn, those at 25 to 50 skipped, and 55
            // starts a new dash.
            run += radius * 0.05;
        }
        DrawingPoint = t;
    }
    // The angle steps need not hit the end, so a last line closes the arc exactly, even when the
    // pattern is in a gap.
    dc.LineTo(end);
    DrawingPoint = end;
}

// Finds the angle at which start lies and the direction to turn, then draws sweep radians from
// there in steps of 0.01. The reference point settles which side of the circle is meant where the
// two ends alone leave it open.
void CDravikDoc::DrawStyledArc(CDC& dc, int style, POINT start, POINT end, POINT centre, int16_t width,
                               double sweep, double radius, POINT reference)
{
    const auto at = [&](double a) { return OnCircle(centre, radius, a); };
    const POINT leftmost{static_cast<int32_t>(centre.x - radius), centre.y};
    const POINT rightmost{static_cast<int32_t>(centre.x + radius), centre.y};
    const POINT topmost{centre.x, static_cast<int32_t>(centre.y - radius)};

    double a = 0;
    POINT t{static_cast<int32_t>(centre.x + radius + 0.5), centre.y};
    // The chord between the ends is the yardstick of the coarse search: a point closer to end than
    // this may already lie on the arc.
    const int g = PointDistance(end, start);
    bool stepped = false;
    bool reverse = false;
    // Coarse search for the part of the circle between the two ends.
    if (PointDistance(end, t) < g) {
        for (;;) {
            if (PointDistance(start, t) >= g || PointDistanceReal(reference, leftmost) <= PointDistance(reference, t)) {
                // Jumping 2 radians ahead carries the search away from the end it began beside, so
                // the fine search is less likely to meet that end first.
                if (stepped)
                    a += 2;
                break;
            }
            t = at(a);
            stepped = true;
            a += 0.01;
            if (a > 2 * kPi || PointDistance(end, t) >= g) {
                a += 2;
                break;
            }
        }
    }
    t = at(a);
    bool fine = true;
    if (!stepped) {
        // Start lies at angle 0 and the reference is clearly nearer to it than to the top, so the
        // arc turns with falling angles from 0 and needs no fine search.
        if (PointDistance(t, start) < 4.5 && PointDistanceReal(reference, topmost) - 16 > PointDistance(reference, t)) {
            reverse = true;
            fine = false;
        } else if (PointDistance(t, end) < 4.5 && PointDistanceReal(topmost, reference) > PointDistance(t, reference)) {
            a += 2;
            t = at(a);
        }
    }
    if (fine) {
        bool startReached = false;
        // Walks on until within 4.5 units of start. Meeting end on the way means that growing
        // angles run from end to start, so the drawing must go the other way. The limit of 3 pi
        // stops the loop when start is not near the circle.
        while (!startReached && a <= 3 * kPi) {
            if (PointDistance(t, start) <= 4.5)
                startReached = true;
            else if (PointDistance(t, end) <= 4.5)
                reverse = true;
            a += 0.01;
            t = at(a);
        }
    }
    // With start straight above end and the reference nearer the right side, falling angles are
    // forced, since they lead from the upper end through the right of the circle to the lower one.
    if (start.x == end.x && start.y < end.y && PointDistanceReal(leftmost, reference) > PointDistanceReal(rightmost, reference))
        reverse = true;

    const bool plain = style == 0 || radius < 10;
    const ArcDashes rule = ArcDashRule(style, width);
    double run = 0;
    const double from = a;
    const auto step = [&](double angle) {
        const POINT q = at(angle);
        // Style 3 is drawn solid on these arcs.
        if (plain || style == 3) {
            dc.LineTo(q);
        } else {
            if (run > rule.resetAbove)
                run = 0;
            if (run <= rule.drawUpTo)
                dc.LineTo(q);
            else
                dc.MoveTo(q);
            run += radius * 0.01;
        }
        DrawingPoint = q;
    };
    if (!reverse)
        for (double angle = from; angle < from + sweep; angle += 0.01)
            step(angle);
    else
        for (double angle = from; angle > from - sweep; angle -= 0.01)
            step(angle);
    dc.LineTo(end);
    DrawingPoint = end;
}

// Runs down the left side, along the bottom, up the right and back along the top. In cornerMask, 1
// rounds the top left, 2 the top right, 4 the bottom left and 8 the bottom right. A non-null
// corners must have room for 12 points.
void CDravikDoc::DrawRoundedRectOutline(CDC& dc, POINT* corners, POINT topLeft, POINT bottomRight, int cornerMask,
                                        int16_t radius, int style, int16_t width, bool asPath)
{
    const int32_t l = topLeft.x, t = topLeft.y, r = bottomRight.x, b = bottomRight.y;
    const int32_t q = radius;
    // k is the radius times about 0.707, the offset of the arc's 45 degree point from its centre.
    // For 100: 1000000 / 1414 = 707, and (707 + 5) / 10 = 71.
    const int32_t k = (q * 10000 / 1414 + 5) / 10;
    // A GDI pen of width 0 still draws a line one pixel wide, so no outline needs the null pen.
    CGdiObject* oldPen = width == 0 ? dc.SelectStockObject(NULL_PEN) : nullptr;
    const double threshold = q * 1.7;
    // Both sides must be at least 1.7 radii long for arcs, 170 for a radius of 100; otherwise the
    // marked corners are drawn square.
    const bool arcSized = std::abs(r - l) >= threshold && std::abs(b - t) >= threshold;
    const auto rounded = [cornerMask](int bit) { return (cornerMask & bit) != 0; };
    const auto line = [&](POINT to, int16_t w) { DrawStyledLine(dc, to, style, w); };
    // A corner: an arc, or two straight lines through the corner point.
    const auto corner = [&](int type, POINT arrive, POINT corner, POINT leave, bool firstThin) {
        if (arcSized) {
            DrawQuarterArc(dc, style, arrive, leave, type, width, q);
        } else {
            line(corner, firstThin ? int16_t{1} : width);
            line(leave, width);
        }
    };

    // The outline starts where its last corner ends, so it closes on itself. The move comes before
    // BeginPath, and the first side then needs no move of its own.
    const POINT begin = rounded(1) ? POINT{l, t + q} : POINT{l, t};
    DrawingPoint = begin;
    dc.MoveTo(begin);
    if (asPath)
        dc.BeginPath();
    if (rounded(4)) {
        line({l, b - q}, width);
        corner(1, {l, b - q}, {l, b}, {l + q, b}, false);
    } else {
        line({l, b}, width);
    }
    if (rounded(8)) {
        line({r - q, b}, width);
        corner(2, {r - q, b}, {r, b}, {r, b - q}, true);
    } else {
        line({r, b}, width);
    }
    if (rounded(2)) {
        line({r, t + q}, width);
        corner(3, {r, t + q}, {r, t}, {r - q, t}, true);
    } else {
        line({r, t}, width);
    }
    if (rounded(1)) {
        line({l + q, t}, width);
        corner(0, {l + q, t}, {l, t}, {l, t + q}, false);
    } else {
        line({l, t}, width);
    }
    // The path is finished before the old pen returns, so a zero width still holds for it.
    if (asPath)
        FillAndStrokePath(dc);
    if (oldPen)
        dc.SelectObject(oldPen);

    if (corners) {
        // Each corner gets its two arc ends and the arc's middle, or the corner point three times
        // when square. With l and t at 0 and radius 100, the top left gives (100, 0), (0, 100) and
        // (29, 29).
        const auto put = [&](int i, int bit, POINT arrive, POINT leave, POINT halfway, POINT square) {
            corners[i * 3] = rounded(bit) ? arrive : square;
            corners[i * 3 + 1] = rounded(bit) ? leave : square;
            corners[i * 3 + 2] = rounded(bit) ? halfway : square;
        };
        put(0, 1, {l + q, t}, {l, t + q}, {l + q - k, t + q - k}, {l, t});
        put(1, 4, {l, b - q}, {l + q, b}, {l + q - k, b - q + k}, {l, b});
        put(2, 8, {r - q, b}, {r, b - q}, {r - q + k, b - q + k}, {r, b});
        put(3, 2, {r, t + q}, {r - q, t}, {r - q + k, t + q - k}, {r, t});
    }
}

void CDravikDoc::RotateRectForDesign(const DesignPlacement* placement, POINT& a, POINT& b, bool order) const
{
    if (!placement)
        return;
    const SIZE design = GetDesignPageSize(*this);
    const int32_t w = design.cx;
    const int32_t h = design.cy;
    // Taken before the switch, because a is overwritten first and b is then built from the new a.
    const int32_t dx = b.x - a.x;
    const int32_t dy = b.y - a.y;
    const int32_t ox = placement->originX;
    const int32_t oy = placement->originY;
    switch (placement->rotation) {
    case 0:
    case 4:
        a = {a.x + ox, a.y + oy};
        b = {b.x + ox, b.y + oy};
        break;
    case 1:
        // For a design 200 by 300 at origin 0, a (10, 20) and b (50, 80) become (280, 10) and
        // (220, 50); ordering then gives (220, 10) and (280, 50).
        a = {ox + h - a.y, oy + a.x};
        b = {a.x - dy, a.y + dx};
        break;
    case 2:
        a = {ox + w - a.x, oy + h - a.y};
        b = {ox + w - b.x, oy + h - b.y};
        break;
    case 3:
        a = {ox + a.y, oy + w - a.x};
        b = {a.x + dy, a.y - dx};
        break;
    // An unknown rotation leaves both points as they were, unordered too.
    default:
        return;
    }
    if (order) {
        if (a.x > b.x)
            std::swap(a.x, b.x);
        if (a.y > b.y)
            std::swap(a.y, b.y);
    }
}

void CDravikDoc::RotatePointForDesign(const DesignPlacement* placement, POINT& point) const
{
    // The second corner needs its own copy: with one object for both, rotation 0 would add the
    // origin twice.
    POINT other = point;
    RotateRectForDesign(placement, point, other, false);
}

// White alone is not enough: the slot's tint must be above zero. The sixth colour is told by the
// attribute instead, so the two tests do not exclude each other.
bool CDravikDoc::IsFifthColor(int slot) const
{
    return IsDocColorWhite(*this, slot) && GetDocColorTint(*this, slot) > 0;
}

bool CDravikDoc::IsSixthColor(int slot) const
{
    return IsDocColorWhite(*this, slot) && GetDocColorAttribute(*this, slot) > 0;
}
