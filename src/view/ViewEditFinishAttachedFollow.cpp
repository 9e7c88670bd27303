/*
 * Keeps texts, data boxes and images in step with the line, box or circle they sit in.
 * FollowEditedGeometry compares the edited shape with the working copy's state before the edit,
 * turns both into tied_record entries, and matches each attached object's rectangle against the
 * old positions. A match moves the object, refits it to the cell now found around it, or lets it
 * go when no fitting cell or circle remains. The working copy must therefore still hold the old
 * shape when the follow step runs. Two further routes need no working copy: refitting the objects
 * held in plain cells, and detaching what sits in a box or circle.
 */
#include "view/AttachedFollow.h"

#include <cstdlib>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDDGraph.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/FormRepeats.h"
#include "model/GeometryObjects.h"
#include "core/MilliDotsToDots.h"
#include "model/ScopedGrid.h"
#include "model/FormObjectVisitor.h"
#include "view/CDravikView.h"
#include "view/PageCellPlacement.h"
#include "units/Length.h"

namespace {

// Edges 2 dots apart still count as the same edge, edges 3 apart do not. The same distance moves
// the probe point of AttachedFollowFitToCell inward from the border.
constexpr int32_t kAttachedFollowTolerance = 2;  // dots
// A bit within the copy argument of the two detach functions. Since -1 has this bit set too,
// passing -1 also selects every repetition.
constexpr int kAttachedFollowAllCopies = 0x8000;

// An element's page rectangle in dots from its reference point (internal
// units, relative to the current grid's origin) and its size in dots.
tied_record AttachedFollowRecord(CDravikDoc& doc, int32_t oldX, int32_t oldY, SIZE oldSize)
{
    tied_record r;
    // The grid origin is added before rounding, so the caller must have the shape's own grid
    // selected. Right and bottom are built from the rounded corner plus a size already in dots.
    // newX and newY stay for AttachedFollowBuild to fill.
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
    std::vector<tied_record> records;
    std::vector<RepeatOrigin> oldCopies;
    {
        // This scope ends before the new shape's grid is selected below, because an edit may have
        // put the shape on another grid with a different origin.
        const ScopedGrid grid(doc, oldShape.gridNumber);
        const POINT p = reference(doc, oldShape);
        const SIZE s = size(doc, oldShape);
        records.push_back(AttachedFollowRecord(doc, p.x, p.y, s));
        // Repetitions are paired by index, which only makes sense while both shapes repeat in the
        // same mode. After a change of mode just the shape itself gets a record.
        if (oldShape.repeats.mode == newShape.repeats.mode)
            for (const RepeatOrigin& o : RepeatOrigins(doc, oldShape.repeats, p.x, p.y))
                records.push_back(AttachedFollowRecord(doc, o.x, o.y, s));
    }
    const ScopedGrid grid(doc, newShape.gridNumber);
    const POINT p = reference(doc, newShape);
    // The list starts with the shape itself, so that index i means the same copy here as in
    // records.
    std::vector<RepeatOrigin> newCopies{{p.x, p.y}};
    if (oldShape.repeats.mode == newShape.repeats.mode)
        for (const RepeatOrigin& o : RepeatOrigins(doc, newShape.repeats, p.x, p.y))
            newCopies.push_back(o);
    // Only copies present on both sides are kept: an old shape with 2 repetitions (3 records) and
    // a new one with 4 (5 points) give 3 records. An object in a repetition that was dropped finds
    // no record.
    const size_t n = std::min(records.size(), newCopies.size());
    tied.RemoveAll();
    for (size_t i = 0; i < n; ++i) {
        // The new position stays in internal page units, as PlaceAt expects, while the old edges
        // of the same record are in dots. The two must not be compared directly.
        records[i].newX = newCopies[i].x + doc.GridOriginX;
        records[i].newY = newCopies[i].y + doc.GridOriginY;
        tied.Add(records[i]);
    }
}

POINT AttachedFollowBoxCorner(CDravikDoc& doc, const CFormBox& box)
{
    return POINT{ResolveValueUnit(doc, box.x), ResolveValueUnit(doc, box.y)};
}
SIZE AttachedFollowBoxSize(CDravikDoc& doc, const CFormBox& box)
{
    return SIZE{ResolveValueUnitDots(doc, box.width), ResolveValueUnitDots(doc, box.height)};
}
// Circles are handled through their bounding square, so they can share the record format of boxes.
// A centre at 500 with radius 200 gives a left edge of 300.
POINT AttachedFollowCircleCorner(CDravikDoc& doc, const CFormCircle& circle)
{
    const int32_t r = ResolveValueUnit(doc, circle.radius);
    return POINT{ResolveValueUnit(doc, circle.centreX) - r, ResolveValueUnit(doc, circle.centreY) - r};
}
SIZE AttachedFollowCircleSize(CDravikDoc& doc, const CFormCircle& circle)
{
    // The radius is converted to dots first and then doubled. Old and new sizes both come through
    // here, so they round alike.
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
    // The spans keep their sign: a diagonal drawn leftwards or upwards gives a negative extent,
    // and its record then has right below left or bottom below top.
    return SIZE{ResolveValueUnitDots(doc, line.x2) - ResolveValueUnitDots(doc, line.x1),
                ResolveValueUnitDots(doc, line.y2) - ResolveValueUnitDots(doc, line.y1)};
}

// An image keeps its attachment in fields of its own names (see
// PageCellPlacement.h); these read both kinds alike.
int AttachedFollowMode(const CFormText& text) { return text.frameKind; }
// The image holds its mode as an unsigned value, so it is cast here and in the setter to let the
// templates compare one int type for both classes.
int AttachedFollowMode(const CFormImage& image) { return static_cast<int>(image.placement); }
void AttachedFollowSetMode(CFormText& text, int mode) { text.frameKind = mode; }
void AttachedFollowSetMode(CFormImage& image, int mode) { image.placement = static_cast<uint32_t>(mode); }
const value_unit& AttachedFollowCellX(const CFormText& text) { return text.frameX; }
const value_unit& AttachedFollowCellX(const CFormImage& image) { return image.frameSizeX; }
const value_unit& AttachedFollowCellY(const CFormText& text) { return text.frameY; }
const value_unit& AttachedFollowCellY(const CFormImage& image) { return image.frameSizeY; }
// These sizes are in dots, unlike the cell origin, which is a value_unit that has to be resolved
// under the object's grid.
SIZE AttachedFollowCellSize(const CFormText& text) { return SIZE{text.frameWidth, text.frameHeight}; }
SIZE AttachedFollowCellSize(const CFormImage& image) { return SIZE{image.fitWidth, image.fitHeight}; }
// Returned by reference to the object's own array, so writing an element changes the object. The
// order is left, top, right, bottom.
uint16_t (&AttachedFollowBorders(CFormText& text))[4] { return text.further; }
uint16_t (&AttachedFollowBorders(CFormImage& image))[4] { return image.boxInsets; }
const uint16_t (&AttachedFollowBorders(const CFormText& text))[4] { return text.further; }
const uint16_t (&AttachedFollowBorders(const CFormImage& image))[4] { return image.boxInsets; }

// Every text, data box and image, in that order: the kinds that keep a cell
// placement, each in fields of its own class.
template <typename Visit>
void AttachedFollowEachObject(CDravikDoc& doc, Visit visit)
{
    for (CFormText* text : doc.ListOf<CFormText>().Objects())
        visit(*text);
    // A data box is passed on as a CFormText, so the text overloads serve it and visitors need to
    // handle just two types.
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        visit(static_cast<CFormText&>(*box));
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects())
        visit(*image);
}

// The page point (internal units) of the object's cell origin, under its grid.
template <typename Object>
POINT AttachedFollowOrigin(CDravikDoc& doc, const Object& object)
{
    const ScopedGrid grid(doc, object.gridNumber);
    return POINT{ResolveValueUnit(doc, AttachedFollowCellX(object)) + doc.GridOriginX,
                 ResolveValueUnit(doc, AttachedFollowCellY(object)) + doc.GridOriginY};
}

// The old mode is tested before it is overwritten, so an object that was already free does not
// mark the document as modified. Position, size and borders are left as they are.
template <typename Object>
void AttachedFollowDetach(CDravikDoc& doc, Object& object)
{
    if (AttachedFollowMode(object) != kAttachNone)
        doc.SetModifiedFlag(true);
    AttachedFollowSetMode(object, kAttachNone);
}

// A text's placement mode tells it was let go; an image has none.
void AttachedFollowMarkDetached(CFormText& text) { text.value81 = kPlacementDetached; }
void AttachedFollowMarkDetached(CFormImage&) {}

// Rebuilds the outer rectangle, in dots, of the shape the object was placed in, so it can be
// compared with old shape edges. In a circle the stored origin lies inside the border, elsewhere
// it is the outer corner. With origin (10,20), size 100 by 50 and all borders 4, a circle gives
// 8,18 to 112,72 and any other mode 10,20 to 114,74.
template <typename Object>
RECT AttachedFollowElementRect(CDravikDoc& doc, const Object& object)
{
    const POINT origin = AttachedFollowOrigin(doc, object);
    const int32_t x = MilliDotsToDots(origin.x);
    const int32_t y = MilliDotsToDots(origin.y);
    const auto& b = AttachedFollowBorders(object);
    const SIZE size = AttachedFollowCellSize(object);
    const int32_t left = b[0], top = b[1], right = b[2], bottom = b[3];
    if (AttachedFollowMode(object) == kAttachCircle)
        return RECT{x - left / 2, y - top / 2, x + size.cx + right / 2, y + size.cy + bottom / 2};
    return RECT{x, y, x + size.cx + (left + right) / 2, y + size.cy + (top + bottom) / 2};
}

template <typename Object>
int AttachedFollowFitToCell(CDravikDoc& doc, Object& object, bool& differs);

// Moved with its container, or refitted when three of its edges still agree.
template <typename Object>
int AttachedFollowMatch(CDravikDoc& doc, Object& text, const OCArray<tied_record>& tied, SIZE newSize)
{
    const RECT element = AttachedElementRect(doc, text);
    const POINT first{element.left, element.top};
    const POINT far{element.right, element.bottom};
    for (int i = 0; i < tied.GetSize(); ++i) {
        const tied_record& r = tied[i];
        // Records are tried in order and the first that fits ends the search. All four edges
        // within tolerance means the object filled the old shape, so it takes the new position and
        // size.
        if (PointsMatch(first, {r.oldLeft, r.oldTop}) && PointsMatch(far, {r.oldRight, r.oldBottom})) {
            const auto& b = AttachedFollowBorders(text);
            // The inverse of the sum in AttachedFollowElementRect: a new box 120 dots wide with
            // side borders of 4 and 4 leaves 116, and the rectangle later adds the 4 back.
            const int32_t width = newSize.cx - (b[0] + b[2]) / 2;
            const int32_t height = newSize.cy - (b[1] + b[3]) / 2;
            PlaceAt(doc, text, r.newX, r.newY, width, height);
            // Reports that the object followed, even if PlaceAt found it already in place.
            return 1;
        }
        // Reached with at most three agreeing edges, since four would have matched above. Here
        // another line forms the fourth side, so the box's own size cannot be used and the actual
        // cell is looked up.
        if (SharesThreeEdges(r, first, far)) {
            bool differs = false;
            return AttachedFollowFitToCell(doc, text, differs);
        }
    }
    return 0;
}

// Measures the cell around the object and refits the object if one side, or one side per axis, has
// moved. The result is 1 only after a refit; 0 covers no cell found, no difference, and an object
// just detached. In that last case differs is still true, which tells it from the others.
template <typename Object>
int AttachedFollowFitToCell(CDravikDoc& doc, Object& text, bool& differs)
{
    differs = false;
    const POINT origin = AttachedFollowOrigin(doc, text);
    const auto& borders = AttachedFollowBorders(text);
    // A point just inside the cell, past the borders.
    int32_t x = origin.x + Length::FromDots(borders[0] / 2 + kAttachedFollowTolerance).MilliDots();
    int32_t y = origin.y + Length::FromDots(borders[1] / 2 + kAttachedFollowTolerance).MilliDots();
    uint16_t stacking = text.stackingNumber;
    const ScopedGrid grid(doc, text.gridNumber);
    // The lookup takes y before x. The new rectangle below is built from x and y as they stand
    // after this call, not from the object's origin.
    if (HitTestGeometryTables(doc, y, x, stacking) == 0) {
        // A cell that no longer exists is left as it is: the lookup gives
        // nothing to compare with.
        return 0;
    }
    const FoundFrame& cell = doc.Geometry.Found();
    // Taken before the borders are overwritten further down, because this rectangle is computed
    // from them.
    const RECT was = AttachedFollowElementRect(doc, text);
    const int32_t left = MilliDotsToDots(x);
    const int32_t top = MilliDotsToDots(y);
    // The inner size is converted to dots, while the border widths are added as they are. Halving
    // their sum mirrors AttachedFollowElementRect, so both rectangles describe the same outline.
    const RECT now{left, top, left + MilliDotsToDots(cell.innerWidth) + (cell.left + cell.right) / 2,
                   top + MilliDotsToDots(cell.innerHeight) + (cell.top + cell.bottom) / 2};
    // Compared exactly, without the tolerance: a shift of a single dot counts as moved.
    const bool leftMoved = was.left != now.left, rightMoved = was.right != now.right;
    const bool topMoved = was.top != now.top, bottomMoved = was.bottom != now.bottom;
    differs = leftMoved || rightMoved || topMoved || bottomMoved;
    if (!differs)
        return 0;
    // When opposite edges have both moved, the cell found is taken as a different one. From
    // 10..110 to 20..120 lets the object go, whereas 10..110 to 10..130 moves only the right edge
    // and leads to a refit.
    if ((leftMoved && rightMoved) || (topMoved && bottomMoved)) {
        AttachedFollowDetach(doc, text);
        return 0;
    }
    auto& b = AttachedFollowBorders(text);
    b[0] = static_cast<uint16_t>(cell.left);
    b[1] = static_cast<uint16_t>(cell.top);
    b[2] = static_cast<uint16_t>(cell.right);
    b[3] = static_cast<uint16_t>(cell.bottom);
    PlaceAt(doc, text, x, y, MilliDotsToDots(cell.innerWidth), MilliDotsToDots(cell.innerHeight));
    // Set here as well because PlaceAt compares origin and size only and would not report a change
    // that touches just the borders.
    doc.SetModifiedFlag(true);
    return 1;
}

}  // namespace

// Each axis is tested on its own: (100,50) matches (102,48) but not (103,50).
bool PointsMatch(POINT a, POINT b)
{
    return std::abs(a.x - b.x) <= kAttachedFollowTolerance && std::abs(a.y - b.y) <= kAttachedFollowTolerance;
}

// Tells whether a left or right edge lies on a vertical segment, or a top or bottom edge on a
// horizontal one, with that whole side inside the segment's length. For a segment at x 100 from y
// 0 to 200, a rectangle with left 101, top 10 and bottom 201 touches. A side longer than the
// segment does not, and neither does anything beside a diagonal.
bool RectTouchesSegment(POINT start, POINT end, const RECT& rect)
{
    const int32_t t = kAttachedFollowTolerance;
    const auto within = [t](int32_t a, int32_t b, int32_t low, int32_t high) {
        // The minimum and maximum let the segment run in either direction.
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
    const auto agree = [](int32_t a, int32_t b) { return std::abs(a - b) <= kAttachedFollowTolerance ? 1 : 0; };
    return agree(record.oldLeft, first.x) + agree(record.oldTop, first.y) + agree(record.oldRight, far.x) +
               agree(record.oldBottom, far.y) >=
           3;
}

RECT AttachedElementRect(CDravikDoc& doc, const CFormText& text) { return AttachedFollowElementRect(doc, text); }
RECT AttachedElementRect(CDravikDoc& doc, const CFormImage& image) { return AttachedFollowElementRect(doc, image); }

// Takes a page position in internal units and a size in dots. Returns false, leaving the object
// and the modified flag alone, when nothing would change.
bool PlaceAt(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const POINT old = AttachedFollowOrigin(doc, text);
    if (old.x == x && old.y == y && text.frameWidth == width && text.frameHeight == height)
        return false;
    PlaceTextAt(doc, text, x, y, PlacedTextIndent(doc, text), width, height);
    doc.SetModifiedFlag(true);
    return true;
}

bool PlaceAt(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const POINT old = AttachedFollowOrigin(doc, image);
    if (old.x == x && old.y == y && image.fitWidth == width && image.fitHeight == height)
        return false;
    PlaceImageAt(doc, image, x, y, width, height);
    doc.SetModifiedFlag(true);
    return true;
}

int FitToCell(CDravikDoc& doc, CFormText& text, bool& differs) { return AttachedFollowFitToCell(doc, text, differs); }
int FitToCell(CDravikDoc& doc, CFormImage& image, bool& differs) { return AttachedFollowFitToCell(doc, image, differs); }

// Unlike the follow functions, this needs no old shape, so it also serves after a deletion. It
// visits plain cells only, not rounded boxes or circles. An object that gets detached does not
// count in the result.
int RefitObjectsInCells(CDravikDoc& doc)
{
    int changed = 0;
    AttachedFollowEachObject(doc, [&](auto& object) {
        bool differs = false;
        // The |= still runs the refit once changed is 1; a short-circuiting || would skip the
        // remaining objects.
        if (AttachedFollowMode(object) == kAttachCell)
            changed |= FitToCell(doc, object, differs);
    });
    return changed;
}

// Without a working copy of a line the array is left as it was passed in, not emptied.
void BuildLineTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormLine& line)
{
    if (doc.Working.Of<CFormLine>())
        AttachedFollowBuild<CFormLine>(doc, tied, *doc.Working.Of<CFormLine>(), line, AttachedFollowLineStart,
                                       AttachedFollowLineExtent);
}

void BuildBoxTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormBox& box)
{
    if (doc.Working.Of<CFormBox>())
        AttachedFollowBuild<CFormBox>(doc, tied, *doc.Working.Of<CFormBox>(), box, AttachedFollowBoxCorner, AttachedFollowBoxSize);
}

void BuildCircleTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormCircle& circle)
{
    if (doc.Working.Of<CFormCircle>())
        AttachedFollowBuild<CFormCircle>(doc, tied, *doc.Working.Of<CFormCircle>(), circle, AttachedFollowCircleCorner,
                                         AttachedFollowCircleSize);
}

int FollowMovedLine(CDravikDoc& doc, const CFormLine& line)
{
    OCArray<tied_record> tied;
    BuildLineTiedRecords(doc, tied, line);
    int changed = 0;
    AttachedFollowEachObject(doc, [&](auto& text) {
        // Every attachment mode is considered here, because a line can be the side of a cell
        // whatever shape the object was placed in.
        if (AttachedFollowMode(text) == kAttachNone)
            return;
        const RECT element = AttachedElementRect(doc, text);
        for (int i = 0; i < tied.GetSize(); ++i) {
            const tied_record& r = tied[i];
            if (RectTouchesSegment({r.oldLeft, r.oldTop}, {r.oldRight, r.oldBottom}, element)) {
                bool differs = false;
                changed |= FitToCell(doc, text, differs);
                // One touching copy is enough: the refit measures the whole cell, so a second pass
                // for another copy would add nothing.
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
    // The mode follows the corners of the box as it is after the edit, so only objects attached in
    // that same mode are considered.
    const int mode = box.cornerMask != 0 ? kAttachRoundedBox : kAttachCell;
    SIZE newSize;
    {
        const ScopedGrid grid(doc, box.gridNumber);
        newSize = AttachedFollowBoxSize(doc, box);
    }
    int changed = 0;
    AttachedFollowEachObject(doc, [&](auto& text) {
        if (AttachedFollowMode(text) != mode)
            return;
        changed |= AttachedFollowMatch(doc, text, tied, newSize);
        // Still attached, its corner must lie where lines cross.
        if (AttachedFollowMode(text) == kAttachNone)
            return;
        // Read afresh, since the match may have moved the object. The test applies to every object
        // of this mode, including those that matched no record of this box.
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
    AttachedFollowEachObject(doc, [&](auto& text) {
        if (AttachedFollowMode(text) != kAttachCircle)
            return;
        const RECT element = AttachedElementRect(doc, text);
        const auto& b = AttachedFollowBorders(text);
        for (int i = 0; i < tied.GetSize(); ++i) {
            const tied_record& r = tied[i];
            if (PointsMatch({element.left, element.top}, {r.oldLeft, r.oldTop}) &&
                PointsMatch({element.right, element.bottom}, {r.oldRight, r.oldBottom})) {
                // In a circle the origin lies half a border inside the outline. With the corner at
                // 100 dots, diameter 80 and borders of 4, the origin becomes 102 and the width 76,
                // which gives back an outer rectangle from 100 to 180.
                const int32_t x = r.newX + Length::FromDots(b[0] / 2).MilliDots();
                const int32_t y = r.newY + Length::FromDots(b[1] / 2).MilliDots();
                PlaceAt(doc, text, x, y, diameter.cx - (b[0] + b[2]) / 2, diameter.cy - (b[1] + b[3]) / 2);
                changed = 1;
                break;
            }
        }
        // Still attached, its cell must be the inside of a circle. The
        // circle table is searched by centre (a rounded-box entry is never
        // a circle's).
        if (AttachedFollowMode(text) == kAttachNone)
            return;
        // The rectangle is computed again because the object may just have been moved. Its middle
        // is the circle's centre, 140 in a span from 100 to 180, and the lookup takes y first.
        const RECT now = AttachedElementRect(doc, text);
        const int32_t cx = Length::FromDots((now.left + now.right) / 2).MilliDots();
        const int32_t cy = Length::FromDots((now.top + now.bottom) / 2).MilliDots();
        if (!doc.Geometry.FindCircleFrameAt(cy, cx, doc.NextStackingNumber))
            AttachedFollowDetach(doc, text);
    });
    return changed;
}

// Lets go the objects that fill the box or the chosen copies. The rectangles come from the box's
// present values, so call this before the box is deleted or changed. A copy of 0 means the box
// alone, 2 its second repetition alone, -1 the box and every repetition, and 0x8000 the
// repetitions without the box.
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
        for (size_t i = 0; i < copies.size(); ++i)
            if ((copy & kAttachedFollowAllCopies) != 0 || static_cast<int>(i) + 1 == copy)
                add(copies[i].x, copies[i].y);
    }
    const int mode = box.cornerMask != 0 ? kAttachRoundedBox : kAttachCell;
    // Logos and graphs keep no cell rectangle to match against the box's, so
    // only texts, data boxes and images are let go here.
    AttachedFollowEachObject(doc, [&](auto& text) {
        if (AttachedFollowMode(text) != mode)
            return;
        const RECT e = AttachedElementRect(doc, text);
        for (const RECT& r : elements)
            if (PointsMatch({e.left, e.top}, {r.left, r.top}) && PointsMatch({e.right, e.bottom}, {r.right, r.bottom})) {
                // The mode is set directly, so the modified flag is not touched as it is in
                // AttachedFollowDetach. A text or data box also gets the detached placement mark.
                AttachedFollowSetMode(text, kAttachNone);
                AttachedFollowMarkDetached(text);
                break;
            }
    });
}

// Works like DetachObjectsFromBox with the same meaning of copy, but matches the bounding square
// of the circle and only objects attached in circle mode.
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
    AttachedFollowEachObject(doc, [&](auto& text) {
        if (AttachedFollowMode(text) != kAttachCircle)
            return;
        const RECT e = AttachedElementRect(doc, text);
        for (const RECT& r : elements)
            if (PointsMatch({e.left, e.top}, {r.left, r.top}) && PointsMatch({e.right, e.bottom}, {r.right, r.bottom})) {
                AttachedFollowSetMode(text, kAttachNone);
                AttachedFollowMarkDetached(text);
                break;
            }
    });
}

bool ViewEditFinish::HasAttachedObjects(CDravikDoc& doc) const
{
    bool any = false;
    AttachedFollowEachObject(doc, [&any](const auto& object) { any = any || AttachedFollowMode(object) != kAttachNone; });
    // Logos and graphs are tied by their attachment blocks.
    for (const CFormLogo* logo : doc.ListOf<CFormLogo>().Objects())
        any = any || logo->logoBlock.IsTied();
    for (const CFormDDGraph* graph : doc.ListOf<CFormDDGraph>().Objects())
        any = any || graph->graphBlock.IsTied();
    return any;
}

// Returns 1 when at least one object followed or was refitted, and 0 otherwise, also for a null
// object, for other kinds, or when no working copy of that shape exists. A detachment alone still
// gives 0, though it marks the document as modified.
int ViewEditFinish::FollowEditedGeometry(CDravikDoc& doc, int kind, CObject* edited)
{
    if (!edited || !HasAttachedObjects(doc))
        return 0;
    // Only lines, boxes and circles carry others, read against their state
    // before the edit in the working copy.
    int followed = 0;
    VisitFormObject(
        kind, *edited,
        [&](CFormLine& line) { followed = doc.Working.Of<CFormLine>() ? FollowMovedLine(doc, line) : 0; },
        [&](CFormBox& box) { followed = doc.Working.Of<CFormBox>() ? FollowMovedBox(doc, box) : 0; },
        [&](CFormCircle& circle) { followed = doc.Working.Of<CFormCircle>() ? FollowMovedCircle(doc, circle) : 0; });
    return followed;
}
