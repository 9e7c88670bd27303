// Turning lines, boxes, circles and paths by quarter turns within a
// rectangle: the members of the group within the group rectangle, or one
// object within its own.

#include <utility>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/QuarterTurn.h"
#include "units/Length.h"

namespace {

// The rectangle in internal units.
struct TurnFrame {
    // TurnFrameOf fills these from a rectangle in dots, so that they can be combined with resolved
    // object values, which are in milli-dots.
    int32_t l, t, r, b;
};

TurnFrame TurnFrameOf(const RECT& rect)
{
    return {Length::FromDots(rect.left).MilliDots(), Length::FromDots(rect.top).MilliDots(),
            Length::FromDots(rect.right).MilliDots(), Length::FromDots(rect.bottom).MilliDots()};
}

// Four zeros mean that no rectangle was given. A rectangle that is merely flat, such as the bounds
// of a horizontal line, still counts as one and can be turned in.
bool IsZeroTurnRect(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// A quarter turn swaps the frame's sides. Clockwise keeps its top and right edges in place,
// counterclockwise its top and left edges. In a frame from 0, 0 to 100, 40 the point 10, 5 turns
// clockwise to 95, 10 and counterclockwise to 5, 90.
POINT TurnPosition(POINT p, const TurnFrame& f, QuarterTurn mode)
{
    switch (mode) {
    case QuarterTurn::Clockwise: return {f.r + f.t - p.y, f.t + p.x - f.l};
    case QuarterTurn::Half: return {f.l + f.r - p.x, f.t + f.b - p.y};
    case QuarterTurn::Counterclockwise: return {f.l + p.y - f.t, f.t + f.r - p.x};
    default: return p;
    }
}

// Four flags or records in clockwise side order (left, top, right,
// bottom), moved one side on (clockwise), back, or across.
int SideShift(QuarterTurn mode) { return IsQuarterOrHalfTurn(mode) ? static_cast<int>(mode) : 0; }

// Rotates the low four bits and keeps the higher ones. With a shift of 1, binary 1001 (left and
// bottom) becomes 0011 (left and top): the bit pushed out at the top comes back at the bottom.
int TurnSideMask(int mask, QuarterTurn mode)
{
    const int shift = SideShift(mode);
    const int low = mask & 0xF;
    return (mask & ~0xF) | (((low << shift) | (low >> (4 - shift))) & 0xF);
}

template <typename Record>
void TurnSideRecords(Record (&records)[4], QuarterTurn mode)
{
    const int shift = SideShift(mode);
    // Copied first, since the loop would otherwise overwrite records it has yet to move.
    Record old[4] = {records[0], records[1], records[2], records[3]};
    for (int i = 0; i < 4; ++i)
        records[(i + shift) % 4] = old[i];
}

// Corners 1 top left, 2 top right, 8 bottom right, 4 bottom left.
int TurnCornerMask(int mask, QuarterTurn mode)
{
    // The bit values do not follow the turning order, as 8 comes before 4, so a bit rotation would
    // be wrong and the turn goes through this table. With a shift of 1, bottom right (8) becomes
    // bottom left (4).
    static constexpr int kClockwiseOrder[4] = {1, 2, 8, 4};
    const int shift = SideShift(mode);
    int turned = mask & ~0xF;
    for (int i = 0; i < 4; ++i) {
        if (mask & kClockwiseOrder[i])
            turned |= kClockwiseOrder[(i + shift) % 4];
    }
    return turned;
}

// The repetition of an object whose anchor turns by `turnAnchor`.
template <typename TurnAnchor>
void TurnRepeats(CDravikDoc& doc, FormRepeats& repeats, const TurnFrame& f, QuarterTurn mode, TurnAnchor turnAnchor)
{
    // With no instances, the mode, axis and steps are left as they are.
    if (repeats.count == 0 || mode == QuarterTurn::None)
        return;
    const bool quarter = mode != QuarterTurn::Half;
    const auto resolved = [&](const value_unit& v) { return ResolveValueUnit(doc, v); };
    switch (repeats.mode) {
    case RepeatExact: {
        // The references are bound while the old axis holds. AlongX is asked again in the loop
        // below, so the axis may change only after the last entry is done.
        OCArray<value_unit>& along = repeats.AlongX() ? repeats.xs : repeats.ys;
        if (!quarter) {
            for (int i = 0; i < along.GetSize(); ++i)
                SetPlainValue(along[i], repeats.AlongX() ? f.l + f.r - resolved(along[i]) : f.t + f.b - resolved(along[i]));
            break;
        }
        // A quarter turn makes positions across into positions down and the reverse, so the
        // entries move to the other list. With a frame from 0, 0 and a right edge of 100, y
        // position 20 becomes x position 80 clockwise.
        OCArray<value_unit>& other = repeats.AlongX() ? repeats.ys : repeats.xs;
        other.RemoveAll();
        for (int i = 0; i < along.GetSize(); ++i) {
            const int32_t p = resolved(along[i]);
            value_unit turned = along[i];
            // Along y, positions become x positions; along x, y positions.
            if (!repeats.AlongX())
                SetPlainValue(turned, mode == QuarterTurn::Clockwise ? f.r + f.t - p : f.l + p - f.t);
            else
                SetPlainValue(turned, mode == QuarterTurn::Clockwise ? f.t + p - f.l : f.r + f.t - p);
            other.Add(turned);
        }
        along.RemoveAll();
        repeats.axis = repeats.AlongX() ? 1 : 0;
        break;
    }
    case RepeatEven: {
        value_unit& step = repeats.AlongX() ? repeats.stepX : repeats.stepY;
        if (!quarter) {
            // After a half turn the instances lie on the opposite side of the object, so the step
            // changes its sign and the axis stays.
            SetPlainValue(step, -resolved(step));
            break;
        }
        // Clockwise, a step of 500 across becomes 500 down, and a step of 500 down becomes -500
        // across; counterclockwise has the opposite signs.
        const int32_t s = resolved(step);
        const bool alongX = repeats.AlongX();
        if (alongX)
            SetPlainValue(repeats.stepY, mode == QuarterTurn::Clockwise ? s : -s);
        else
            SetPlainValue(repeats.stepX, mode == QuarterTurn::Clockwise ? -s : s);
        repeats.axis = alongX ? 1 : 0;
        break;
    }
    case RepeatRandom:
        // Each pair turns as one point, so the loop stops at the shorter list. The caller's
        // turnAnchor is used because a box's anchor also depends on its size.
        for (int i = 0; i < repeats.xs.GetSize() && i < repeats.ys.GetSize(); ++i) {
            const POINT turned = turnAnchor(POINT{resolved(repeats.xs[i]), resolved(repeats.ys[i])});
            SetPlainValue(repeats.xs[i], turned.x);
            SetPlainValue(repeats.ys[i], turned.y);
        }
        break;
    case RepeatStaggered: {
        // Both steps are read before either is written, since each new step comes from the other.
        // Clockwise, 300, 100 becomes -100, 300.
        const int32_t sx = resolved(repeats.stepX);
        const int32_t sy = resolved(repeats.stepY);
        if (!quarter) {
            SetPlainValue(repeats.stepX, -sx);
            SetPlainValue(repeats.stepY, -sy);
            break;
        }
        SetPlainValue(repeats.stepX, mode == QuarterTurn::Clockwise ? -sy : sy);
        SetPlainValue(repeats.stepY, mode == QuarterTurn::Clockwise ? sx : -sx);
        repeats.axis = repeats.AlongX() ? 1 : 0;
        break;
    }
    default:
        if (quarter)
            repeats.axis = repeats.AlongX() ? 1 : 0;
        break;
    }
}

}  // namespace

void ViewSelection::TurnLineInRect(CDravikDoc& doc, CFormLine& line, const RECT& rect, QuarterTurn mode)
{
    const PreviousStateScope previous(doc.Working.Of<CFormLine>(), line);
    const TurnFrame f = TurnFrameOf(rect);
    if (!IsZeroTurnRect(rect) && IsQuarterOrHalfTurn(mode)) {
        const POINT a{ResolveValueUnit(doc, line.x1), ResolveValueUnit(doc, line.y1)};
        const POINT b{ResolveValueUnit(doc, line.x2), ResolveValueUnit(doc, line.y2)};
        // The start is turned as a position and the end is placed from it by the turned
        // difference. In a frame from 0, 0 with right edge 100, a line from 10, 5 to 40, 5 turns
        // clockwise to start at 95, 10; its difference 30, 0 becomes 0, 30, so it ends at 95, 40.
        const POINT first = TurnPosition(a, f, mode);
        const int32_t dx = b.x - a.x;
        const int32_t dy = b.y - a.y;
        const POINT extent = mode == QuarterTurn::Half ? POINT{-dx, -dy} : mode == QuarterTurn::Clockwise ? POINT{-dy, dx} : POINT{dy, -dx};
        SetPlainValue(line.x1, first.x);
        SetPlainValue(line.y1, first.y);
        SetPlainValue(line.x2, first.x + extent.x);
        SetPlainValue(line.y2, first.y + extent.y);
        // A half turn keeps the direction and a diagonal line stays diagonal; otherwise horizontal
        // and vertical change places.
        if (mode != QuarterTurn::Half && line.orientation != CFormLine::Diagonal)
            line.orientation = line.orientation == CFormLine::Horizontal ? CFormLine::Vertical : CFormLine::Horizontal;
    }
    TurnRepeats(doc, line.repeats, f, mode, [&](POINT p) { return TurnPosition(p, f, mode); });
    RecomputeMemberBounds(doc, &line, KindLine);
}

void ViewSelection::TurnBoxInRect(CDravikDoc& doc, CFormBox& box, const RECT& rect, QuarterTurn mode)
{
    const PreviousStateScope previous(doc.Working.Of<CFormBox>(), box);
    const TurnFrame f = TurnFrameOf(rect);
    // Taken before the box is written. turnAnchor still needs the old size when TurnRepeats calls
    // it, after width and height have been swapped.
    const int32_t width = ResolveValueUnit(doc, box.width);
    const int32_t height = ResolveValueUnit(doc, box.height);
    // A box's anchor turns with its size: the corner that lands top left.
    const auto turnAnchor = [&](POINT p) -> POINT {
        switch (mode) {
        // The old bottom left corner lands top left, hence the height in x. In a frame from 0, 0
        // to 100, 40 a box at 10, 5 of 30 by 20 goes to 75, 10 and becomes 20 by 30.
        case QuarterTurn::Clockwise: return {f.r + f.t - p.y - height, f.t + p.x - f.l};
        case QuarterTurn::Half: return {f.l + f.r - p.x - width, f.t + f.b - p.y - height};
        // Here the old top left corner stays the anchor and lands bottom left, which is why no
        // size is subtracted and the height is stored negative below. The same box goes to 5, 90
        // and reaches up to 60.
        case QuarterTurn::Counterclockwise: return {f.l + p.y - f.t, f.t + f.r - p.x};
        default: return p;
        }
    };
    if (!IsZeroTurnRect(rect) && IsQuarterOrHalfTurn(mode)) {
        const POINT at = turnAnchor({ResolveValueUnit(doc, box.x), ResolveValueUnit(doc, box.y)});
        SetPlainValue(box.x, at.x);
        SetPlainValue(box.y, at.y);
        if (mode == QuarterTurn::Clockwise) {
            SetPlainValue(box.width, height);
            SetPlainValue(box.height, width);
        } else if (mode == QuarterTurn::Counterclockwise) {
            // Stored extending upward from y; the bounds order the corners.
            SetPlainValue(box.width, height);
            SetPlainValue(box.height, -width);
        }
        // The side flags, their fills and the corners must turn by the same mode, or an area would
        // end up with another side's fill.
        box.areaMask = TurnSideMask(box.areaMask, mode);
        TurnSideRecords(box.fills, mode);
        box.cornerMask = TurnCornerMask(box.cornerMask, mode);
    }
    TurnRepeats(doc, box.repeats, f, mode, turnAnchor);
    RecomputeMemberBounds(doc, &box, KindBox);
}

void ViewSelection::TurnCircleInRect(CDravikDoc& doc, CFormCircle& circle, const RECT& rect, QuarterTurn mode)
{
    const PreviousStateScope previous(doc.Working.Of<CFormCircle>(), circle);
    const TurnFrame f = TurnFrameOf(rect);
    if (!IsZeroTurnRect(rect) && IsQuarterOrHalfTurn(mode)) {
        const POINT centre =
            TurnPosition({ResolveValueUnit(doc, circle.centreX), ResolveValueUnit(doc, circle.centreY)}, f, mode);
        SetPlainValue(circle.centreX, centre.x);
        SetPlainValue(circle.centreY, centre.y);
        // Quarters use the corner bits and sectors the side bits, so each needs its own function.
        // The radius does not depend on the turn.
        circle.quarters = TurnCornerMask(circle.quarters, mode);
        circle.sectorMask = TurnSideMask(circle.sectorMask, mode);
        TurnSideRecords(circle.fills, mode);
    }
    TurnRepeats(doc, circle.repeats, f, mode, [&](POINT p) { return TurnPosition(p, f, mode); });
    RecomputeMemberBounds(doc, &circle, KindCircle);
}

void ViewSelection::TurnPathInRect(CDC& dc, CDravikDoc& doc, CFormPath& path, RECT rect, QuarterTurn mode)
{
    // Returning here also guards points[0], which is read below.
    if (mode == QuarterTurn::None || path.points.empty())
        return;
    if (IsZeroTurnRect(rect)) {
        const POINT origin{MilliDotsToDots(doc.GridOriginX), MilliDotsToDots(doc.GridOriginY)};
        const auto bounds = PathPointBounds(doc, path);
        // Without a given rectangle the path makes its own frame: left and top from its first
        // point, right and bottom from the bounds of its points, all shifted by the grid origin.
        rect = {ResolveValueUnitDots(doc, path.points[0].x) + origin.x,
                ResolveValueUnitDots(doc, path.points[0].y) + origin.y, bounds->right + origin.x,
                bounds->bottom + origin.y};
    }
    // The area is invalidated twice: here while displayRect still holds the old place, and at the
    // end once the bounds have been recomputed.
    view_.InvalidateObjectRect(dc, &path.displayRect);
    const TurnFrame f = TurnFrameOf(rect);
    for (path_point& p : path.points) {
        const POINT turned = TurnPosition({ResolveValueUnit(doc, p.x), ResolveValueUnit(doc, p.y)}, f, mode);
        SetPlainValue(p.x, turned.x);
        SetPlainValue(p.y, turned.y);
    }
    TurnRepeats(doc, path.repeats, f, mode, [&](POINT p) { return TurnPosition(p, f, mode); });
    RecomputeMemberBounds(doc, &path, KindPath);
    view_.InvalidateObjectRect(dc, &path.displayRect);
}

void ViewSelection::TurnGroupMembers(CDC& dc, CDravikDoc& doc, QuarterTurn mode, int count)
{
    // A copy, so that the members all turn about the same rectangle and keep their places relative
    // to one another, whatever happens to doc.GroupRect meanwhile.
    const RECT rect = doc.GroupRect;
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    for (int i = 0; i < count && i < members.GetSize(); ++i) {
        const s_FormGroupElements member = members[i];
        // Lines, boxes, circles and paths are turned by the functions above, while texts, data
        // boxes and images go to view_.turns. The image call takes no rectangle, unlike the
        // others.
        VisitFormObject(
            member.kind, *member.object, [&](CFormLine& line) { TurnLineInRect(doc, line, rect, mode); },
            [&](CFormBox& box) { TurnBoxInRect(doc, box, rect, mode); },
            [&](CFormCircle& circle) { TurnCircleInRect(doc, circle, rect, mode); },
            [&](CFormPath& path) { TurnPathInRect(dc, doc, path, rect, mode); },
            [&](CFormText& text) { view_.turns.TurnTextObject(dc, doc, text, rect, static_cast<int>(mode), false); },
            [&](CFormDataBox& box) { view_.turns.TurnDataBox(dc, doc, box, rect, static_cast<int>(mode), false); },
            [&](CFormImage& image) { view_.turns.RotateImageObject(dc, doc, image, static_cast<int>(mode)); });
        // The line, box and circle functions get no CDC, so repainting is requested here;
        // TurnPathInRect invalidates its own area.
        if (member.kind <= KindCircle)
            view_.InvalidateObjectRect(dc, &doc.GroupRect);
    }
    // The recompute removes the marks at the old rectangle and takes a new union, since a quarter
    // turn changes the group's extent.
    DrawGroupSelectionFeedback(dc, doc, true, true);
}
