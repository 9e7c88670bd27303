// The shape test of each object kind, with its repetitions, for the hit
// testing of the design view.

#include "view/ViewHitSearch.h"

#include <algorithm>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/DrawingGeometry.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectAccess.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/GdiConstants.h"
#include "view/CDravikView.h"
#include "view/HitShapes.h"

namespace {

// Positions kept in dots, such as a line's ends, a circle's centre or a box's objectRect, need
// this origin added before they are compared with search.point. The displayRect members are
// compared without it.
POINT HitGridOrigin(CDravikDoc& doc, int grid) { return GridOriginDots(doc, grid); }

POINT Shifted(POINT p, POINT by) { return {p.x + by.x, p.y + by.y}; }

RECT ShiftedRect(const RECT& r, POINT by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// A negative amount shrinks. Left 10 and right 16 shrunk by 4 become 14 and 12, an inverted
// rectangle in which PtInRect finds no point, so a box too small for the shrink has no inside.
RECT Inflated(const RECT& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The clip frame: the display rectangle with the kind's margin must meet
// the clip box, unless the view is turned or the clip box is not simple
// (for logos: unless it is).
bool MeetsHitClip(const HitSearch& search, const RECT& display, int margin, bool logo)
{
    if (search.view.designRotation != 0)
        return true;
    // A line (logo false) with a simple clip box goes on to the intersection below. A line with
    // another region type, or a logo with a simple one, is let through here and the shape test
    // alone decides.
    const bool simple = search.clipType == SIMPLEREGION;
    if (logo == simple)
        return true;
    // IntersectRect fails when either rectangle is empty. The margin keeps a level or upright line
    // testable: with no height of its own it still becomes 12 dots high with a margin of 6.
    CRect meet;
    return meet.IntersectRect(Inflated(display, margin), search.clip);
}

// Ends a successful test by recording the object, so call it last, once the plane and shape tests
// have passed. Refusing an object already recorded makes the search go on to the next one below
// it, which is what walks down the stack. A retest works on recorded objects, so it must skip that
// check.
bool AcceptHit(HitSearch& search, CObject* object, int kind, CObject*& found)
{
    if (!search.retest && !search.view.hitTesting.IsNewHitCandidate(object))
        return false;
    found = object;
    search.view.hitTesting.hitCandidates.Add({object, kind});
    return true;
}

// The object itself (0) and each repetition j (j + 1) in turn; -1 when the
// shape test takes none. The test gets the move from the object's own
// place and names the corner the hit offset is taken from.
template <typename ShapeAt>
int HitRepeatedShape(HitSearch& search, const FormRepeats& repeats, int32_t refX, int32_t refY, POINT gridOrigin,
                     ShapeAt shapeAt)
{
    POINT corner{};
    // A hit on the object's own place leaves hitRepeatIndex and hitOffset untouched. The corner
    // that shapeAt wrote is used for repetitions alone.
    if (shapeAt(POINT{0, 0}, corner))
        return 0;
    // The grid origin is in both own and at, so it cancels in the move handed to the shape test:
    // with origin 20, an object at 100 and a repetition at 150 give 170 - 120 = 50.
    const POINT own{MilliDotsToDots(refX) + gridOrigin.x, MilliDotsToDots(refY) + gridOrigin.y};
    const std::vector<RepeatOrigin> origins = RepeatOrigins(search.doc, repeats, refX, refY);
    // Where repetitions overlap, the first in the order of RepeatOrigins wins. A hit on the third
    // one (j = 2) stores index 2 and returns 3; the callers here just check for a result of 0 or
    // more.
    for (size_t j = 0; j < origins.size(); ++j) {
        const POINT at{MilliDotsToDots(origins[j].x) + gridOrigin.x, MilliDotsToDots(origins[j].y) + gridOrigin.y};
        if (shapeAt(POINT{at.x - own.x, at.y - own.y}, corner)) {
            search.view.hitTesting.hitRepeatIndex = static_cast<int16_t>(j);
            // The corner comes from the shapeAt call that has just succeeded, so a shape test must
            // set it before it returns true. A point at x 500 with the corner at 480 stores an
            // offset of 20.
            search.view.hitTesting.hitOffset = {search.point.x - corner.x, search.point.y - corner.y};
            return static_cast<int>(j) + 1;
        }
    }
    return -1;
}

// --- Lines
bool LineShapeHit(HitSearch& search, CFormLine& line)
{
    const POINT origin = HitGridOrigin(search.doc, line.gridNumber);
    const POINT a = Shifted({line.startXDots, line.startYDots}, origin);
    const POINT b = Shifted({line.endXDots, line.endYDots}, origin);
    if (line.repeats.count > 0) {
        // The reference point must be the same one the corner starts from, here the line's first
        // end, because the repetitions are placed relative to it. A repeated line is tested as a
        // band whatever its orientation.
        return HitRepeatedShape(search, line.repeats, ResolveValueUnit(search.doc, line.x1),
                                ResolveValueUnit(search.doc, line.y1), origin,
                                [&](POINT by, POINT& corner) {
                                    corner = Shifted(a, by);
                                    return PointInLineBand(search.point, corner, Shifted(b, by), line.width);
                                }) >= 0;
    }
    if (line.orientation == CFormLine::Diagonal)
        return PointInLineBand(search.point, a, b, line.width);
    // A level or upright line without repetitions is taken within 6 dots of its rectangle and its
    // width plays no part. With top and bottom at 200 it answers from y 194 to 205, as PtInRect
    // leaves out the bottom edge.
    return CRect(Inflated(line.displayRect, 6)).PtInRect(search.point);
}

bool HitTestLine(HitSearch& search, CFormLine& line, CObject*& found)
{
    // Diagonal lines skip the clip test and go straight to the band test.
    if (line.orientation != CFormLine::Diagonal && !MeetsHitClip(search, line.displayRect, 6, false))
        return false;
    return LineShapeHit(search, line) && AcceptHit(search, &line, KindLine, found);
}

// --- Boxes
bool IsSolidBox(const CFormBox& box) { return box.filled || HasBorderEntries(box.fills); }

bool BoxIsSelection(const HitSearch& search, const CFormBox& box)
{
    return IsBoxKind(search.view.selectedKind) && search.view.selectedObject == &box;
}

// Mode 0: anywhere in the outer rectangle; mode 1: on the frame, unless the
// box is the selection.
bool BoxShapeHit(HitSearch& search, CFormBox& box, int mode)
{
    // The selected box also answers on its inside in mode 1, so a press in the middle of it still
    // reaches it even when it is not filled.
    const bool frameOnly = mode == 1 && !BoxIsSelection(search, box);
    // Half the border lies inside the outline, with a floor of 4 dots so that thin frames can
    // still be hit: width 20 gives 10, width 3 gives 8 / 2 = 4.
    const int inner = std::max<int>(box.borderWidth, 8) / 2;
    if (box.repeats.count > 0) {
        const POINT origin = HitGridOrigin(search.doc, box.gridNumber);
        // Repetitions are moved copies of objectRect, which needs the grid origin. The test
        // without repetitions further down uses displayRect, which does not.
        const RECT own = ShiftedRect(box.objectRect, origin);
        return HitRepeatedShape(search, box.repeats, ResolveValueUnit(search.doc, box.x),
                                ResolveValueUnit(search.doc, box.y), origin, [&](POINT by, POINT& corner) {
                                    const RECT at = ShiftedRect(own, by);
                                    const RECT outer = Inflated(at, inner);
                                    // The hit offset is measured from the grown rectangle, so it
                                    // includes the half border (at least 4 dots) outside the box's
                                    // own corner.
                                    corner = {outer.left, outer.top};
                                    return PointInRectFrame(search.point, outer, Inflated(at, -inner), frameOnly);
                                }) >= 0;
    }
    return PointInRectFrame(search.point, Inflated(box.displayRect, 6), Inflated(box.displayRect, -inner),
                            frameOnly);
}

bool HitTestBox(HitSearch& search, CFormBox& box, CObject*& found)
{
    if (!MeetsHitClip(search, box.displayRect, 6, false))
        return false;
    // A solid box may have been recorded by HitTestBoxInterior. Its retest comes through here, and
    // mode 0 lets the same inner point hit it again; with the frame test alone it would drop out
    // of the candidates. A first search stays with the frame, so that texts and pictures inside a
    // solid box are reached before its inside.
    const bool hit = search.retest ? BoxShapeHit(search, box, IsSolidBox(box) ? 0 : 1) || BoxShapeHit(search, box, 1)
                                   : BoxShapeHit(search, box, 1);
    return hit && AcceptHit(search, &box, KindBox, found);
}

// --- Circles
bool IsSolidCircle(const CFormCircle& circle) { return circle.filled || HasBorderEntries(circle.fills); }

bool CircleShapeHit(HitSearch& search, CFormCircle& circle, int thickness, int mode, int margin)
{
    const bool selection = IsCircleKind(search.view.selectedKind) && search.view.selectedObject == &circle;
    // As with boxes, the selected circle answers on its whole disc even in mode 1.
    const bool ringOnly = mode == 1 && !selection;
    const POINT origin = HitGridOrigin(search.doc, circle.gridNumber);
    const POINT centre = Shifted({circle.centreXDots, circle.centreYDots}, origin);
    const int radius = circle.radiusDots;
    if (circle.repeats.count > 0) {
        return HitRepeatedShape(search, circle.repeats, ResolveValueUnit(search.doc, circle.centreX),
                                ResolveValueUnit(search.doc, circle.centreY), origin, [&](POINT by, POINT& corner) {
                                    // For a circle the corner is its centre, so hitOffset tells
                                    // how far the point lies from the middle of the repetition
                                    // that was hit.
                                    corner = Shifted(centre, by);
                                    // The square around a repetition has no margin: centre 200 and
                                    // radius 50 span 150 to 250. The margin argument applies just
                                    // to a circle without repetitions.
                                    const RECT outer{corner.x - radius, corner.y - radius, corner.x + radius,
                                                     corner.y + radius};
                                    return PointOnCircleRing(PointDistance(search.point, corner),
                                                             CRect(outer).PtInRect(search.point), radius, thickness,
                                                             ringOnly);
                                }) >= 0;
    }
    const bool inOuter = CRect(Inflated(circle.displayRect, margin)).PtInRect(search.point);
    return PointOnCircleRing(PointDistance(search.point, centre), inOuter, radius, thickness, ringOnly);
}

// A circle of width 0 is given a ring 2 dots thick, as a ring without thickness would be nearly
// impossible to hit.
int CircleHitThickness(const CFormCircle& circle) { return circle.width != 0 ? circle.width : 2; }

bool HitTestCircle(HitSearch& search, CFormCircle& circle, CObject*& found)
{
    if (!MeetsHitClip(search, circle.displayRect, 6, false))
        return false;
    const int t = CircleHitThickness(circle);
    const bool hit = search.retest ? CircleShapeHit(search, circle, t, IsSolidCircle(circle) ? 0 : 1, 6) ||
                                         CircleShapeHit(search, circle, t, 1, 6)
                                   : CircleShapeHit(search, circle, t, 1, 6);
    return hit && AcceptHit(search, &circle, KindCircle, found);
}

// --- Paths
bool PathPointsHit(const HitSearch& search, const std::vector<POINT>& points, int16_t thickness, bool fold)
{
    // One point or none has no extent and is never hit. Two points form a line, the one case in
    // which the thickness is used.
    if (points.size() < 2)
        return false;
    if (points.size() == 2)
        return PointInLineBand(search.point, points[0], points[1], thickness);
    // With fold set, the bounding box of the points stands in for the outline. Points (10,10),
    // (50,10) and (30,40) then accept (12,38), which lies outside their triangle.
    if (fold) {
        // Starting from the first point rather than from zero keeps the origin out of the bounding
        // box.
        CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
        for (const POINT& p : points) {
            box.left = std::min<int>(box.left, p.x);
            box.top = std::min<int>(box.top, p.y);
            box.right = std::max<int>(box.right, p.x);
            box.bottom = std::max<int>(box.bottom, p.y);
        }
        return box.PtInRect(search.point);
    }
    return PointInHitPolygon(search.point, points);
}

bool PathShapeHit(HitSearch& search, CFormPath& path)
{
    // The points are turned into dots once, with the grid origin added, and serve both the plain
    // test and the repetitions.
    const POINT origin = HitGridOrigin(search.doc, path.gridNumber);
    std::vector<POINT> points;
    points.reserve(path.points.size());
    for (const path_point& p : path.points)
        points.push_back(Shifted(
            {ResolveValueUnitDots(search.doc, p.x), ResolveValueUnitDots(search.doc, p.y)}, origin));
    // The first point is the reference for the repetitions and the hit corner, so a path without
    // points must not enter this branch.
    if (path.repeats.count > 0 && !path.points.empty()) {
        return HitRepeatedShape(search, path.repeats, ResolveValueUnit(search.doc, path.points[0].x),
                                ResolveValueUnit(search.doc, path.points[0].y), origin, [&](POINT by, POINT& corner) {
                                    // Each move is measured from the path's own place, so it is
                                    // applied to a fresh copy; moving the shared points would add
                                    // the moves up from one repetition to the next. Repetitions
                                    // are tested as polygons, without the fold.
                                    std::vector<POINT> moved = points;
                                    for (POINT& p : moved)
                                        p = Shifted(p, by);
                                    corner = moved[0];
                                    return PathPointsHit(search, moved, path.width, false);
                                }) >= 0;
    }
    return PathPointsHit(search, points, path.width, path.crossing != 0);
}

bool HitTestPath(HitSearch& search, CFormPath& path, CObject*& found)
{
    if (!MeetsHitClip(search, path.displayRect, 1, false))
        return false;
    return PathShapeHit(search, path) && AcceptHit(search, &path, KindPath, found);
}

// --- Rectangles: texts, logos, images, graphs and OMR fields
bool HitTestRectObject(HitSearch& search, CObject* object, const RECT& display, int margin, int kind, CObject*& found)
{
    // The kind decides which way round the clip region type is read, so the real kind must be
    // passed on, not a general one.
    if (!MeetsHitClip(search, display, margin, IsLogoObjectKind(kind)))
        return false;
    return CRect(Inflated(display, margin)).PtInRect(search.point) && AcceptHit(search, object, kind, found);
}

// --- Data boxes: the box and its repetitions, each shrunk by 4
FormRepeats DataBoxRepeats(const CFormDataBox& box)
{
    // A data box keeps its repetition values in members of its own. Copying them into a
    // FormRepeats lets HitRepeatedShape and RepeatOrigins handle it like the other shapes.
    FormRepeats repeats;
    repeats.axis = box.repeatAxis;
    repeats.mode = box.repeatMode;
    repeats.count = box.repeatCount;
    repeats.stepX = box.stepAcross;
    repeats.stepY = box.stepDown;
    repeats.xs = box.positionsAcross;
    repeats.ys = box.positionsDown;
    return repeats;
}

bool HitTestDataBox(HitSearch& search, CFormDataBox& box, CObject*& found)
{
    if (!MeetsHitClip(search, box.displayRect, 4, false))
        return false;
    bool hit = false;
    // Repetition changes the reach of the box's own place too. A box from 100 to 200 answers from
    // 96 to 203 when it stands alone, but from 104 to 195 when it repeats.
    if (box.repeatCount > 0) {
        const POINT origin = HitGridOrigin(search.doc, box.gridNumber);
        hit = HitRepeatedShape(search, DataBoxRepeats(box), ResolveValueUnit(search.doc, box.x),
                               ResolveValueUnit(search.doc, box.y), origin, [&](POINT by, POINT& corner) {
                                   const RECT at = Inflated(ShiftedRect(box.displayRect, by), -4);
                                   corner = {at.left, at.top};
                                   return CRect(at).PtInRect(search.point);
                               }) >= 0;
    } else {
        hit = CRect(Inflated(box.displayRect, 4)).PtInRect(search.point);
    }
    return hit && AcceptHit(search, &box, KindDataBox, found);
}

}  // namespace

bool HitTestObjectOfKind(HitSearch& search, CObject* object, int kind, CObject*& found)
{
    // Shapes and data boxes are hit on their outline or their cells; every
    // other kind anywhere in its display rectangle.
    using ShapeTest = bool (*)(HitSearch&, CObject&, CObject*&);
    struct ShapeHitTest {
        int kind;
        ShapeTest test;
    };
    // Lambdas without captures convert to plain function pointers, so the table can be constexpr.
    // Each entry casts the object by its kind without a check: the kind passed in must match the
    // object's real type, and the object must not be null.
    static constexpr ShapeHitTest kShapeTests[] = {
        {KindLine, [](HitSearch& s, CObject& o, CObject*& f) { return HitTestLine(s, static_cast<CFormLine&>(o), f); }},
        {KindBox, [](HitSearch& s, CObject& o, CObject*& f) { return HitTestBox(s, static_cast<CFormBox&>(o), f); }},
        {KindCircle,
         [](HitSearch& s, CObject& o, CObject*& f) { return HitTestCircle(s, static_cast<CFormCircle&>(o), f); }},
        {KindPath, [](HitSearch& s, CObject& o, CObject*& f) { return HitTestPath(s, static_cast<CFormPath&>(o), f); }},
        {KindDataBox,
         [](HitSearch& s, CObject& o, CObject*& f) { return HitTestDataBox(s, static_cast<CFormDataBox&>(o), f); }},
    };
    for (const ShapeHitTest& entry : kShapeTests)
        if (entry.kind == kind)
            return entry.test(search, *object, found);
    // Kinds without an entry above use the rectangle and margin their behaviour supplies. A kind
    // that has no behaviour is not hit.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour)
        return false;
    return HitTestRectObject(search, object, behaviour->DisplayRect(*object), behaviour->HitMargin(), kind, found);
}

bool HitTestBoxInterior(HitSearch& search, CObject* object, CObject*& found)
{
    CFormBox& box = *static_cast<CFormBox*>(object);
    if (!MeetsHitClip(search, box.displayRect, 1, false))
        return false;
    // An unfilled box is open to what lies behind it, so its inside does not count. In a turned
    // view this check is skipped and unfilled boxes are taken as well.
    if (search.view.designRotation == 0 && !IsSolidBox(box))
        return false;
    bool hit = false;
    if (box.repeats.count > 0) {
        const POINT origin = HitGridOrigin(search.doc, box.gridNumber);
        const RECT own = ShiftedRect(box.objectRect, origin);
        hit = HitRepeatedShape(search, box.repeats, ResolveValueUnit(search.doc, box.x),
                               ResolveValueUnit(search.doc, box.y), origin, [&](POINT by, POINT& corner) {
                                   const RECT at = ShiftedRect(own, by);
                                   corner = {at.left, at.top};
                                   return CRect(at).PtInRect(search.point);
                               }) >= 0;
    } else {
        hit = CRect(Inflated(box.displayRect, 1)).PtInRect(search.point);
    }
    // A box already recorded through its frame is refused here, so one walk down the stack does
    // not return it a second time for its inside.
    return hit && AcceptHit(search, &box, KindBox, found);
}

bool HitTestCircleInterior(HitSearch& search, CObject* object, CObject*& found)
{
    CFormCircle& circle = *static_cast<CFormCircle*>(object);
    if (!MeetsHitClip(search, circle.displayRect, 1, false))
        return false;
    if (search.view.designRotation == 0 && !IsSolidCircle(circle))
        return false;
    // Mode 0 takes the whole disc, so no ring thickness is needed. The margin is 1 here, against 6
    // in the outline test.
    return CircleShapeHit(search, circle, 0, 0, 1) && AcceptHit(search, &circle, KindCircle, found);
}
