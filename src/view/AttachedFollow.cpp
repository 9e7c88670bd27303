/*
 * Keeps texts and data boxes attached to drawn lines, boxes and circles when such a shape is
 * edited or removed. After an edit, the shape held in doc.Working gives the old rectangles and the
 * edited shape the new positions; together they form tied records, one for the shape and one for
 * each shared repetition. Each attached text's outer rectangle is compared with the old ones, and
 * the text is then moved, refitted to the cell found at its place, or detached. The old shape must
 * therefore still be in doc.Working when the follow functions run. Matching is done in dots,
 * placing in internal units.
 */
#include "view/AttachedFollow.h"

#include <cstdlib>
#include <vector>

#include "core/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormRepeats.h"
#include "model/GeometryObjects.h"
#include "model/MilliDotsToDots.h"
#include "model/ScopedGrid.h"
#include "view/CDravikView.h"

namespace {

// The limit is inclusive: 100 and 102 agree, 100 and 103 do not. FitToCell also uses it as the
// distance its probe point keeps from the border.
constexpr int32_t kAttachedFollowTolerance = 2;  // dots
// A bit in the `copy` argument of the two detach functions. On its own it selects all repetitions
// but not the shape itself, because the value is not below 1.
constexpr int kAttachedFollowAllCopies = 0x8000;

// Only the unit survives from the old record. A reference to a named value becomes a fixed value
// here and no longer follows that name.
value_unit AttachedFollowResolved(const value_unit& kept, int32_t value)
{
    return value_unit::Resolved(value, kept.Unit());
}

// An element's page rectangle in dots from its reference point (internal
// units, relative to the current grid's origin) and its size in dots.
tied_record AttachedFollowRecord(CDravikDoc& doc, int32_t oldX, int32_t oldY, SIZE oldSize)
{
    // The grid origin is added before the change to dots, so rounding happens on the page
    // position. The caller must have the shape's grid in force. An x of 150000 with origin 0 and a
    // width of 300 gives the edges 150 and 450.
    tied_record r;
    r.oldLeft = MilliDotsToDots(oldX + doc.GridOriginX);
    r.oldTop = MilliDotsToDots(oldY + doc.GridOriginY);
    r.oldRight = r.oldLeft + oldSize.cx;
    r.oldBottom = r.oldTop + oldSize.cy;
    return r;
}

// Record 0 for the shape, then one per repetition both shapes share.
// Old values are read under the old shape's grid, new under the new one's.
template <typename Shape>
void AttachedFollowBuild(CDravikDoc& doc, OCArray<tied_record>& tied, const Shape& oldShape, const Shape& newShape,
                         POINT (*reference)(CDravikDoc&, const Shape&), SIZE (*size)(CDravikDoc&, const Shape&))
{
    // Old and new positions are paired by index, so both lists must start with the shape itself
    // and go on in repetition order. With different repeat modes the copies have no counterpart
    // and only the shape is paired.
    std::vector<tied_record> records;
    std::vector<RepeatOrigin> oldCopies;
    {
        // This grid is confined to the block, so that the new shape's positions below are not read
        // under it.
        const ScopedGrid grid(doc, oldShape.gridNumber);
        const POINT p = reference(doc, oldShape);
        const SIZE s = size(doc, oldShape);
        records.push_back(AttachedFollowRecord(doc, p.x, p.y, s));
        if (oldShape.repeats.mode == newShape.repeats.mode)
            for (const RepeatOrigin& o : RepeatOrigins(doc, oldShape.repeats, p.x, p.y))
                records.push_back(AttachedFollowRecord(doc, o.x, o.y, s));
    }
    const ScopedGrid grid(doc, newShape.gridNumber);
    const POINT p = reference(doc, newShape);
    std::vector<RepeatOrigin> newCopies{{p.x, p.y}};
    if (oldShape.repeats.mode == newShape.repeats.mode)
        for (const RepeatOrigin& o : RepeatOrigins(doc, newShape.repeats, p.x, p.y))
            newCopies.push_back(o);
    // Copies without a partner are left out: five old records against four new positions give four
    // tied records.
    const size_t n = std::min(records.size(), newCopies.size());
    tied.RemoveAll();
    for (size_t i = 0; i < n; ++i) {
        // The new position is stored in internal units while the old edges of the same record are
        // in dots. PlaceAt expects exactly that, but the two must not be compared directly.
        records[i].newX = newCopies[i].x + doc.GridOriginX;
        records[i].newY = newCopies[i].y + doc.GridOriginY;
        tied.Add(records[i]);
    }
}

POINT AttachedFollowBoxCorner(CDravikDoc& doc, const CFormBox& box)
{
    return POINT{ResolveValueUnit(doc, box.x), ResolveValueUnit(doc, box.y)};
}
// Sizes are in dots, unlike the corner above, because the records add them to edges already in
// dots.
SIZE AttachedFollowBoxSize(CDravikDoc& doc, const CFormBox& box)
{
    return SIZE{ResolveValueUnitDots(doc, box.width), ResolveValueUnitDots(doc, box.height)};
}
POINT AttachedFollowCircleCorner(CDravikDoc& doc, const CFormCircle& circle)
{
    // A circle is handled as its bounding square: centre 300000 and radius 100000 give the corner
    // 200000.
    const int32_t r = ResolveValueUnit(doc, circle.radius);
    return POINT{ResolveValueUnit(doc, circle.centreX) - r, ResolveValueUnit(doc, circle.centreY) - r};
}
SIZE AttachedFollowCircleSize(CDravikDoc& doc, const CFormCircle& circle)
{
    // The radius becomes dots before it is doubled, so the diameter is always an even number of
    // dots.
    const int32_t d = 2 * ResolveValueUnitDots(doc, circle.radius);
    return SIZE{d, d};
}
POINT AttachedFollowLineStart(CDravikDoc& doc, const CFormLine& line)
{
    return POINT{ResolveValueUnit(doc, line.x1), ResolveValueUnit(doc, line.y1)};
}
// The line's extent: its length along a straight line, both spans of a diagonal.
SIZE AttachedFollowLineExtent(CDravikDoc& doc, const CFormLine& line)
{
    if (line.orientation == CFormLine::Horizontal)
        return SIZE{MilliDotsToDots(line.GetLength(doc, false)), 0};
    if (line.orientation == CFormLine::Vertical)
        return SIZE{0, MilliDotsToDots(line.GetLength(doc, false))};
    // The differences keep their sign, so a diagonal drawn leftwards or upwards gives a negative
    // extent and an old right edge left of the old left one.
    return SIZE{ResolveValueUnitDots(doc, line.x2) - ResolveValueUnitDots(doc, line.x1),
                ResolveValueUnitDots(doc, line.y2) - ResolveValueUnitDots(doc, line.y1)};
}

// Every attached text and data box, in that order.
template <typename Visit>
void AttachedFollowEachText(CDravikDoc& doc, Visit visit)
{
    // The visitor is called whatever the text's frameKind is, so callers have to filter for
    // themselves. A data box is passed as its CFormText part, which lets one visitor serve both.
    for (CFormText* text : doc.Texts.Objects())
        visit(*text);
    for (CFormDataBox* box : doc.DataBoxes.Objects())
        visit(static_cast<CFormText&>(*box));
}

// The page point (internal units) of the text's cell origin, under its grid.
POINT AttachedFollowOrigin(CDravikDoc& doc, const CFormText& text)
{
    // frameX and frameY are relative to the text's own grid, which may differ from the grid of the
    // shape it hangs on. Page coordinates make the two comparable.
    const ScopedGrid grid(doc, text.gridNumber);
    return POINT{ResolveValueUnit(doc, text.frameX) + doc.GridOriginX, ResolveValueUnit(doc, text.frameY) + doc.GridOriginY};
}

void AttachedFollowDetach(CDravikDoc& doc, CFormText& text)
{
    // A text that was not attached does not mark the document as modified. The text keeps its
    // position and frame size and loses only its link.
    if (text.frameKind != kAttachNone)
        doc.SetModifiedFlag(true);
    text.frameKind = kAttachNone;
}

// Moved with its container, or refitted when three of its edges still agree.
int AttachedFollowMatch(CDravikDoc& doc, CFormText& text, const OCArray<tied_record>& tied, SIZE newSize)
{
    // The first record that agrees decides. A full match must be tested before the three-edge
    // test, because four agreeing edges would pass that one too. The result is 1 after a full
    // match even if PlaceAt had nothing to change.
    const RECT element = AttachedElementRect(doc, text);
    const POINT first{element.left, element.top};
    const POINT far{element.right, element.bottom};
    for (int i = 0; i < tied.GetSize(); ++i) {
        const tied_record& r = tied[i];
        if (PointsMatch(first, {r.oldLeft, r.oldTop}) && PointsMatch(far, {r.oldRight, r.oldBottom})) {
            // This reverses AttachedElementRect: the outer size less half of both insets is the
            // inner size. A new width of 400 with insets of 6 and 6 gives 394.
            const int32_t width = newSize.cx - (text.further[0] + text.further[2]) / 2;
            const int32_t height = newSize.cy - (text.further[1] + text.further[3]) / 2;
            PlaceAt(doc, text, r.newX, r.newY, width, height);
            return 1;
        }
        if (SharesThreeEdges(r, first, far)) {
            bool differs = false;
            return FitToCell(doc, text, differs);
        }
    }
    return 0;
}

}  // namespace

bool PointsMatch(POINT a, POINT b)
{
    return std::abs(a.x - b.x) <= kAttachedFollowTolerance && std::abs(a.y - b.y) <= kAttachedFollowTolerance;
}

// True when an edge of the rectangle lies along the segment and does not reach past its ends by
// more than the tolerance. For a segment from (100,0) to (100,200), a left edge at 101 running
// from 10 to 190 passes, while a bottom at 203 fails. A slanted segment never matches.
bool RectTouchesSegment(POINT start, POINT end, const RECT& rect)
{
    const int32_t t = kAttachedFollowTolerance;
    // The ends are sorted here because a segment may run in either direction.
    const auto within = [t](int32_t a, int32_t b, int32_t low, int32_t high) {
        return a >= std::min(low, high) - t && b <= std::max(low, high) + t;
    };
    if (start.x == end.x) {
        const bool onEdge = std::abs(rect.left - start.x) <= t || std::abs(rect.right - end.x) <= t;
        return onEdge && within(rect.top, rect.bottom, start.y, end.y);
    }
    if (start.y == end.y) {
        const bool onEdge = std::abs(rect.top - start.y) <= t || std::abs(rect.bottom - end.y) <= t;
        return onEdge && within(rect.left, rect.right, start.x, end.x);
    }
    return false;
}

bool SharesThreeEdges(const tied_record& record, POINT first, POINT far)
{
    // Each edge counts 1, so a cell with one side dragged still qualifies: the edges 100, 100,
    // 300, 200 against 100, 100, 360, 200 agree in three.
    const auto agree = [](int32_t a, int32_t b) { return std::abs(a - b) <= kAttachedFollowTolerance ? 1 : 0; };
    return agree(record.oldLeft, first.x) + agree(record.oldTop, first.y) + agree(record.oldRight, far.x) +
               agree(record.oldBottom, far.y) >=
           3;
}

// Gives the outer rectangle in page dots, borders included, to be compared with the old rectangles
// of the tied records.
RECT AttachedElementRect(CDravikDoc& doc, const CFormText& text)
{
    const POINT origin = AttachedFollowOrigin(doc, text);
    const int32_t x = MilliDotsToDots(origin.x);
    const int32_t y = MilliDotsToDots(origin.y);
    const int32_t left = text.further[0], top = text.further[1], right = text.further[2], bottom = text.further[3];
    // In a circle the stored origin lies half an inset inside the bounding square; otherwise it is
    // the outer corner itself. With x 100, width 200 and insets of 6, a circle runs from 97 to 303
    // and a cell from 100 to 306.
    if (text.frameKind == kAttachCircle)
        return RECT{x - left / 2, y - top / 2, x + text.frameWidth + right / 2, y + text.frameHeight + bottom / 2};
    return RECT{x, y, x + text.frameWidth + (left + right) / 2, y + text.frameHeight + (top + bottom) / 2};
}

// x and y are page positions in internal units, width and height the inner size in dots. Returns
// false, with nothing touched, when the text already has this place and size.
bool PlaceAt(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // TODO(commands): the placement by position code inside the cell
    // (CFormText::PlaceAt of the position commands); until then the text
    // keeps its offset from the cell origin.
    const POINT old = AttachedFollowOrigin(doc, text);
    const bool sized = text.frameWidth != width || text.frameHeight != height;
    if (old.x == x && old.y == y && !sized)
        return false;
    // The frame offsets are stored relative to the text's grid, so its origin is taken off the
    // page position again.
    const ScopedGrid grid(doc, text.gridNumber);
    text.frameX = AttachedFollowResolved(text.frameX, x - doc.GridOriginX);
    text.frameY = AttachedFollowResolved(text.frameY, y - doc.GridOriginY);
    // Insets larger than the shape would give a negative size, which the unsigned field would turn
    // into a huge one; zero is stored instead.
    text.frameWidth = static_cast<uint16_t>(std::max(0, width));
    text.frameHeight = static_cast<uint16_t>(std::max(0, height));
    // The text moves by the same distance as its frame. If the frame goes from 100000 to 130000, a
    // text at 112000 goes to 142000. `old` had to be read before frameX and frameY were
    // overwritten.
    text.x = AttachedFollowResolved(text.x, ResolveValueUnit(doc, text.x) + x - old.x);
    text.y = AttachedFollowResolved(text.y, ResolveValueUnit(doc, text.y) + y - old.y);
    // The bounds depend on the position, so they are recalculated after the move.
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, true);
    doc.SetModifiedFlag(true);
    return true;
}

// Returns 1 only when the text was refitted. A result of 0 with `differs` set means that the cell
// changed too much and the text was detached; with `differs` clear, that the cell is unchanged or
// was not found.
int FitToCell(CDravikDoc& doc, CFormText& text, bool& differs)
{
    differs = false;
    const POINT origin = AttachedFollowOrigin(doc, text);
    // A point just inside the cell, past the borders.
    int32_t x = origin.x + (text.further[0] / 2 + kAttachedFollowTolerance) * 1000;
    // An inset of 6 puts the probe 6 / 2 + 2 = 5 dots, or 5000 units, from the origin. On the
    // border itself the hit test could pick the neighbouring cell.
    int32_t y = origin.y + (text.further[1] / 2 + kAttachedFollowTolerance) * 1000;
    uint16_t stacking = text.stackingNumber;
    const ScopedGrid grid(doc, text.gridNumber);
    if (HitTestGeometryTables(doc, y, x, stacking) == 0) {
        // TODO(model): a cell that no longer exists is left as it is, as
        // the lookup gives nothing to compare with.
        return 0;
    }
    // Found() describes the result of the hit test above, so no other lookup may come between the
    // two.
    const FoundFrame& cell = doc.Geometry.Found();
    const RECT was = AttachedElementRect(doc, text);
    const int32_t left = MilliDotsToDots(x);
    const int32_t top = MilliDotsToDots(y);
    const RECT now{left, top, left + MilliDotsToDots(cell.innerWidth) + (cell.left + cell.right) / 2,
                   top + MilliDotsToDots(cell.innerHeight) + (cell.top + cell.bottom) / 2};
    // The edges are compared exactly, without the tolerance, so even a change of one dot leads to
    // a refit.
    const bool leftMoved = was.left != now.left, rightMoved = was.right != now.right;
    const bool topMoved = was.top != now.top, bottomMoved = was.bottom != now.bottom;
    differs = leftMoved || rightMoved || topMoved || bottomMoved;
    if (!differs)
        return 0;
    // One moved edge in a direction means that the cell was resized. When both opposite edges
    // moved, it counts as a different cell and the text is let go: a right edge going from 300 to
    // 340 is followed, but not left and right both shifted by 40.
    if ((leftMoved && rightMoved) || (topMoved && bottomMoved)) {
        AttachedFollowDetach(doc, text);
        return 0;
    }
    text.further[0] = static_cast<uint16_t>(cell.left);
    text.further[1] = static_cast<uint16_t>(cell.top);
    text.further[2] = static_cast<uint16_t>(cell.right);
    text.further[3] = static_cast<uint16_t>(cell.bottom);
    PlaceAt(doc, text, x, y, MilliDotsToDots(cell.innerWidth), MilliDotsToDots(cell.innerHeight));
    // PlaceAt sets this only when origin or inner size changed; new insets alone also alter the
    // text and must be saved.
    doc.SetModifiedFlag(true);
    return 1;
}

int RefitObjectsInCells(CDravikDoc& doc)
{
    // TODO(view): images in cells, once their cell fields are named.
    int changed = 0;
    // Only texts in plain cells are refitted; those in rounded boxes and circles are passed over.
    // The result is 0 or 1, not a count.
    AttachedFollowEachText(doc, [&](CFormText& text) {
        bool differs = false;
        if (text.frameKind == kAttachCell)
            changed |= FitToCell(doc, text, differs);
    });
    return changed;
}

void BuildLineTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormLine& line)
{
    // Without a working line `tied` is left as it was, not emptied, so callers pass a fresh array.
    if (doc.Working.line)
        AttachedFollowBuild<CFormLine>(doc, tied, *doc.Working.line, line, AttachedFollowLineStart,
                                       AttachedFollowLineExtent);
}

void BuildBoxTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormBox& box)
{
    if (doc.Working.box)
        AttachedFollowBuild<CFormBox>(doc, tied, *doc.Working.box, box, AttachedFollowBoxCorner, AttachedFollowBoxSize);
}

void BuildCircleTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormCircle& circle)
{
    if (doc.Working.circle)
        AttachedFollowBuild<CFormCircle>(doc, tied, *doc.Working.circle, circle, AttachedFollowCircleCorner,
                                         AttachedFollowCircleSize);
}

int FollowMovedLine(CDravikDoc& doc, const CFormLine& line)
{
    OCArray<tied_record> tied;
    BuildLineTiedRecords(doc, tied, line);
    int changed = 0;
    // All kinds of attachment are tested, as a line can border any of them. The records serve only
    // to find the texts beside the old line; the new cell comes from the hit test in FitToCell, so
    // newX and newY are not used.
    AttachedFollowEachText(doc, [&](CFormText& text) {
        if (text.frameKind == kAttachNone)
            return;
        const RECT element = AttachedElementRect(doc, text);
        for (int i = 0; i < tied.GetSize(); ++i) {
            const tied_record& r = tied[i];
            if (RectTouchesSegment({r.oldLeft, r.oldTop}, {r.oldRight, r.oldBottom}, element)) {
                bool differs = false;
                changed |= FitToCell(doc, text, differs);
                // One touching copy is enough. Going on could refit the same text a second time.
                break;
            }
        }
    });
    return changed;
}

int FollowMovedBox(CDravikDoc& doc, const CFormBox& box)
{
    OCArray<tied_record> tied;
    BuildBoxTiedRecords(doc, tied, box);
    if (tied.IsEmpty())
        return 0;
    // The edited box's corners decide which texts are looked at; those attached in the other mode
    // are skipped.
    const int mode = box.cornerMask != 0 ? kAttachRoundedBox : kAttachCell;
    SIZE newSize;
    {
        const ScopedGrid grid(doc, box.gridNumber);
        newSize = AttachedFollowBoxSize(doc, box);
    }
    int changed = 0;
    AttachedFollowEachText(doc, [&](CFormText& text) {
        if (text.frameKind != mode)
            return;
        changed |= AttachedFollowMatch(doc, text, tied, newSize);
        // Still attached, its corner must lie where lines cross.
        if (text.frameKind == kAttachNone)
            return;
        // This test also covers texts that matched no record, so any text of this mode whose
        // corner no longer lies on a crossing is detached. Such a detachment does not show in the
        // return value.
        const POINT origin = AttachedFollowOrigin(doc, text);
        bool rounded = false;
        if (!doc.Geometry.FindLineCrossing(origin.y, origin.x, doc.NextStackingNumber, rounded))
            AttachedFollowDetach(doc, text);
    });
    return changed;
}

int FollowMovedCircle(CDravikDoc& doc, const CFormCircle& circle)
{
    OCArray<tied_record> tied;
    BuildCircleTiedRecords(doc, tied, circle);
    if (tied.IsEmpty())
        return 0;
    SIZE diameter;
    {
        const ScopedGrid grid(doc, circle.gridNumber);
        diameter = AttachedFollowCircleSize(doc, circle);
    }
    int changed = 0;
    AttachedFollowEachText(doc, [&](CFormText& text) {
        if (text.frameKind != kAttachCircle)
            return;
        const RECT element = AttachedElementRect(doc, text);
        // A circle has no three-edge case: a text follows only when both corners of the bounding
        // square agree.
        for (int i = 0; i < tied.GetSize(); ++i) {
            const tied_record& r = tied[i];
            if (PointsMatch({element.left, element.top}, {r.oldLeft, r.oldTop}) &&
                PointsMatch({element.right, element.bottom}, {r.oldRight, r.oldBottom})) {
                // The origin goes half an inset inside the new square, as AttachedElementRect
                // assumes for circles: an inset of 6 adds 3000 units. Halving in whole dots first
                // keeps both calculations equal for odd insets.
                const int32_t x = r.newX + text.further[0] / 2 * 1000;
                const int32_t y = r.newY + text.further[1] / 2 * 1000;
                PlaceAt(doc, text, x, y, diameter.cx - (text.further[0] + text.further[2]) / 2,
                        diameter.cy - (text.further[1] + text.further[3]) / 2);
                changed = 1;
                break;
            }
        }
        // Still attached, its cell must be the inside of a circle. The
        // circle table is searched by centre (a rounded-box entry is never
        // a circle's).
        if (text.frameKind == kAttachNone)
            return;
        // The rectangle is read again after the move, so the lookup uses the new centre. Edges at
        // 97 and 303 give 200 dots, searched as 200000.
        const RECT now = AttachedElementRect(doc, text);
        const int32_t cx = (now.left + now.right) / 2 * 1000, cy = (now.top + now.bottom) / 2 * 1000;
        if (!doc.Geometry.FindCircleFrameAt(cy, cx, doc.NextStackingNumber))
            AttachedFollowDetach(doc, text);
    });
    return changed;
}

// `copy` selects what is released: 0 the box itself, n its n-th repetition, and
// kAttachedFollowAllCopies all repetitions. A negative value with that bit set, such as -1, takes
// the box and all repetitions.
void DetachObjectsFromBox(CDravikDoc& doc, const CFormBox& box, int copy)
{
    std::vector<RECT> elements;
    {
        const ScopedGrid grid(doc, box.gridNumber);
        const POINT p = AttachedFollowBoxCorner(doc, box);
        const SIZE s = AttachedFollowBoxSize(doc, box);
        const auto add = [&](int32_t x, int32_t y) {
            const tied_record r = AttachedFollowRecord(doc, x, y, s);
            elements.push_back(RECT{r.oldLeft, r.oldTop, r.oldRight, r.oldBottom});
        };
        if (copy < 1)
            add(p.x, p.y);
        const std::vector<RepeatOrigin> copies = RepeatOrigins(doc, box.repeats, p.x, p.y);
        // Repetitions are numbered from 1 while the vector starts at 0, so copy 2 is copies[1].
        for (size_t i = 0; i < copies.size(); ++i)
            if ((copy & kAttachedFollowAllCopies) != 0 || static_cast<int>(i) + 1 == copy)
                add(copies[i].x, copies[i].y);
    }
    const int mode = box.cornerMask != 0 ? kAttachRoundedBox : kAttachCell;
    // TODO(view): logos, images and graphs in boxes, once their cell fields are named.
    AttachedFollowEachText(doc, [&](CFormText& text) {
        if (text.frameKind != mode)
            return;
        const RECT e = AttachedElementRect(doc, text);
        for (const RECT& r : elements)
            if (PointsMatch({e.left, e.top}, {r.left, r.top}) && PointsMatch({e.right, e.bottom}, {r.right, r.bottom})) {
                // value81 is set along with the cleared link, which marks these texts as detached;
                // AttachedFollowDetach changes frameKind alone.
                text.frameKind = kAttachNone;
                text.value81 = kPlacementDetached;
                break;
            }
    });
}

// Works like DetachObjectsFromBox, with the same meaning of `copy`, but compares bounding squares
// and releases only texts attached to circles.
void DetachObjectsFromCircle(CDravikDoc& doc, const CFormCircle& circle, int copy)
{
    std::vector<RECT> elements;
    {
        const ScopedGrid grid(doc, circle.gridNumber);
        const POINT p = AttachedFollowCircleCorner(doc, circle);
        const SIZE s = AttachedFollowCircleSize(doc, circle);
        const auto add = [&](int32_t x, int32_t y) {
            const tied_record r = AttachedFollowRecord(doc, x, y, s);
            elements.push_back(RECT{r.oldLeft, r.oldTop, r.oldRight, r.oldBottom});
        };
        if (copy < 1)
            add(p.x, p.y);
        const std::vector<RepeatOrigin> copies = RepeatOrigins(doc, circle.repeats, p.x, p.y);
        for (size_t i = 0; i < copies.size(); ++i)
            if ((copy & kAttachedFollowAllCopies) != 0 || static_cast<int>(i) + 1 == copy)
                add(copies[i].x, copies[i].y);
    }
    AttachedFollowEachText(doc, [&](CFormText& text) {
        if (text.frameKind != kAttachCircle)
            return;
        const RECT e = AttachedElementRect(doc, text);
        for (const RECT& r : elements)
            if (PointsMatch({e.left, e.top}, {r.left, r.top}) && PointsMatch({e.right, e.bottom}, {r.right, r.bottom})) {
                text.frameKind = kAttachNone;
                text.value81 = kPlacementDetached;
                break;
            }
    });
}

bool CDravikView::HasAttachedObjects(CDravikDoc& doc) const
{
    bool any = false;
    AttachedFollowEachText(doc, [&any](CFormText& text) { any = any || text.frameKind != kAttachNone; });
    // TODO(view): logos, images and graphs count once their attachment
    // fields are named (the selection queries own the full test).
    return any;
}

// `kind` must name the real class of `edited`, since the casts are unchecked. Returns 0 when there
// is nothing to follow: no object, no attached text, no old shape in doc.Working, or another kind.
int CDravikView::FollowEditedGeometry(CDravikDoc& doc, int kind, CObject* edited)
{
    if (!edited || !HasAttachedObjects(doc))
        return 0;
    switch (kind) {
    case KindLine: return doc.Working.line ? FollowMovedLine(doc, *static_cast<CFormLine*>(edited)) : 0;
    case KindBox: return doc.Working.box ? FollowMovedBox(doc, *static_cast<CFormBox*>(edited)) : 0;
    case KindCircle: return doc.Working.circle ? FollowMovedCircle(doc, *static_cast<CFormCircle*>(edited)) : 0;
    default: return 0;
    }
}
