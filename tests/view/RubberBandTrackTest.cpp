// The rubber bands of the trackers: geometry at the edges of each kind's
// rules, and every outline drawn an even number of times by the end of a
// gesture (the not-xor mix gives the screen back).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"

namespace {

// Page size in dots, small enough for the cases to reach its edges with round numbers: a circle
// centred at x 900 has 100 dots left to the right edge.
constexpr SIZE kRubberBandPage{1000, 800};

// Gives the pointer in thousandths of a dot, the scale most trackers take, so (300, 150) becomes
// (300000, 150000). TrackPathSegment and lastTrackPoint are given whole dots in these tests;
// mixing the two scales puts an outline a thousand times too far out.
POINT RubberBandAt(int x, int y) { return {x * 1000, y * 1000}; }

// Drives the view's rubber-band trackers directly, without mouse messages, on a surface that
// records each draw call. A test places an object with its start geometry, calls a tracker with
// false for a move and true to finish, then checks the geometry and, where the gesture is
// complete, the parity of the outlines.
class RubberBandTrack : public ModelFixture {
protected:
    RubberBandTrack() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        view_.SetDocument(&Doc());
        Doc().PageSetup.pageWidthDots = kRubberBandPage.cx;
        Doc().PageSetup.pageHeightDots = kRubberBandPage.cy;
        Doc().DesignPageSize = kRubberBandPage;
    }

    // Every not-xor outline, by what it drew, must have gone on and off.
    void ExpectOutlinesErased() const
    {
        // The key holds the whole outline: call kind, rectangle and flattened points. Two draws
        // cancel only if they agree in all of these, so an erase that is one dot off leaves two
        // entries with a count of 1 and fails twice.
        std::map<std::tuple<int, long, long, long, long, std::vector<long>>, int> counts;
        for (const platform::DrawCall& call : surface_->Calls()) {
            // A failed ASSERT returns from this helper alone: the parity check below is skipped,
            // but the calling test carries on.
            ASSERT_EQ(call.rop2, R2_NOTXORPEN) << "a rubber band drawn in another mix";
            std::vector<long> points;
            for (const CPoint& p : call.points) {
                points.push_back(p.x);
                points.push_back(p.y);
            }
            ++counts[{static_cast<int>(call.kind), call.rect.left, call.rect.top, call.rect.right, call.rect.bottom,
                      points}];
        }
        // Moving from outline A to B and finishing draws A, A, B, B, so each count is even. The
        // order is not checked, only the parity.
        for (const auto& [outline, count] : counts)
            EXPECT_EQ(count % 2, 0) << "an outline left on screen, kind " << std::get<0>(outline) << " at "
                                    << std::get<1>(outline) << "," << std::get<2>(outline);
    }

    // Adds a box to the document and makes it both the tracked and the selected object, as the
    // resize and move trackers need. Only the rectangle in dots is set; x, y, width and height are
    // left for the tracker to work out.
    CFormBox& NewBox(RECT rect)
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->objectRect = rect;
        view_.trackedObject = box;
        view_.selectedObject = box;
        view_.selectedKind = KindBox;
        return *box;
    }

    // Clears keepAspect so that the Alt state alone decides whether a drag keeps the proportions.
    // It sets no selectedObject; a test that moves the image has to do that itself.
    CFormImage& NewImage(RECT rect)
    {
        CFormImage* image = Doc().AddNewImage(0);
        image->objectRect = rect;
        image->keepAspect = 0;
        view_.trackedObject = image;
        view_.selectedKind = KindImage;
        return *image;
    }

    // Declared before dc_, because members are built in this order and the device context is
    // constructed from the surface.
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    CDravikView view_;
};

TEST_F(RubberBandTrack, BoxHandlesStopAtTheOppositeEdgeAndTheOutlineGoesAway)
{
    struct Case {
        int mode;
        POINT pointer;
        RECT expected;
    };
    const RECT start{100, 100, 200, 200};
    // Here mode 0 drags the left edge, 2 the right, 1 the top, 4 the top-left corner and 6 the
    // bottom-right. In the first case the pointer at x 300 is past the right edge at 200, so left
    // stops at 200 and the box has no width, but it does not turn over.
    for (const Case c : {Case{0, {300, 150}, {200, 100, 200, 200}}, Case{2, {50, 150}, {100, 100, 100, 200}},
                         Case{1, {150, 250}, {100, 200, 200, 200}}, Case{4, {260, 20}, {200, 20, 200, 200}},
                         Case{6, {250, 260}, {100, 100, 250, 260}}}) {
        surface_->Clear();
        CFormBox& box = NewBox(start);
        // The tracker starts by erasing the outline it believes is on screen. Without this first
        // draw the erase would itself put the start outline there and its count would be odd.
        view_.rubberBands.DrawBoxOutline(dc_, Doc(), start, 0, 0, 0); // the selection outline on screen
        view_.rubberBands.TrackBoxRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage, false,
                                             GripOfHandle(c.mode));
        view_.rubberBands.TrackBoxRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage, true,
                                             GripOfHandle(c.mode));
        const RECT& r = box.objectRect;
        EXPECT_EQ((std::tuple{r.left, r.top, r.right, r.bottom}),
                  (std::tuple{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << "mode " << c.mode;
        ExpectOutlinesErased();
        // NewBox leaves x unset, so it can be compared only where the drag moved the left or top
        // edge and the tracker wrote the position back in document units.
        if (c.expected.left != start.left || c.expected.top != start.top) {
            EXPECT_EQ(ResolveValueUnitDots(Doc(), box.x), c.expected.left);
        }
    }
}

TEST_F(RubberBandTrack, NewBoxDraggedUpAndLeftStaysUnorderedUntilRelease)
{
    // A box being drawn starts with no size at the press point, so no outline is drawn beforehand
    // as it is for a handle drag.
    CFormBox& box = NewBox({300, 300, 300, 300});
    for (const POINT p : {POINT{320, 310}, POINT{250, 280}, POINT{200, 150}})
        view_.rubberBands.TrackBoxRubberBand(dc_, Doc(), RubberBandAt(p.x, p.y), kRubberBandPage, false, RubberBandGrip::NewCorner);
    view_.rubberBands.TrackBoxRubberBand(dc_, Doc(), RubberBandAt(200, 150), kRubberBandPage, true, RubberBandGrip::NewCorner);
    // Even the finishing call leaves right at 200 and bottom at 150, below left and top at 300.
    // TrackBoxRubberBand does not put the edges in order, so whatever reads the rectangle next
    // must cope with that.
    EXPECT_EQ(box.objectRect.right, 200);
    EXPECT_EQ(box.objectRect.bottom, 150);
    ExpectOutlinesErased();
}

TEST_F(RubberBandTrack, NewStraightLineTakesTheLongerTravelAndATieGoesVertical)
{
    struct Case {
        POINT pointer;
        POINT end;
    };
    // The start is (100, 100). Travel of 50 by 50 is a tie and gives a vertical line to (100,
    // 150); 51 by 50 gives a horizontal one to (151, 100). Travel counts without its sign: (40,
    // 60) is 60 left and 40 up, so the line runs left to (40, 100).
    for (const Case c : {Case{{150, 150}, {100, 150}}, Case{{151, 150}, {151, 100}}, Case{{150, 151}, {100, 151}},
                         Case{{40, 60}, {40, 100}}}) {
        surface_->Clear();
        CFormLine* line = Doc().AddNewLine(0);
        // Each line starts as horizontal, so the tie and the third case also show that the tracker
        // can change the axis during the drag.
        line->orientation = CFormLine::Horizontal;
        line->startXDots = line->endXDots = 100;
        line->startYDots = line->endYDots = 100;
        view_.trackedObject = line;
        view_.rubberBands.TrackLineRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage,
                                              false, RubberBandGrip::NewLineEnd);
        view_.rubberBands.TrackLineRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage, true,
                                              RubberBandGrip::NewLineEnd);
        EXPECT_EQ(line->endXDots, c.end.x) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(line->endYDots, c.end.y) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(ResolveValueUnitDots(Doc(), line->y2), c.end.y);
        ExpectOutlinesErased();
    }
}

TEST_F(RubberBandTrack, DraggedDiagonalEndSlidesAlongTheLine)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Diagonal;
    line->startXDots = 100;
    line->startYDots = 100;
    line->endXDots = 200;
    line->endYDots = 300;
    view_.trackedObject = line;
    view_.mouseTracking.handleDragging = true;
    // The pointer's y decides and x follows from the slope: the line goes 100 across for 200 down,
    // so at y 500 it is 400 down and 200 across, at x 300. The pointer's own x of 400 is not used.
    view_.rubberBands.TrackLineRubberBand(dc_, Doc(), RubberBandAt(400, 500), kRubberBandPage, false, kLineEnd);
    EXPECT_EQ(line->endYDots, 500);
    EXPECT_EQ(line->endXDots, 300);  // on the line through both ends
}

TEST_F(RubberBandTrack, CircleStopsWhereItsPenReachesThePageEdge)
{
    struct Case {
        POINT centre;
        int16_t pen;
        POINT pointer;
        int mode;
        int radius;
    };
    // Half the pen counts against the page edge: centre x 50 with pen 10 allows 45, and 1000 - 900
    // with pen 20 allows 90. Away from the edges, mode 6 takes the straight distance, 30 and 40
    // giving 50, while mode 8 gives 60 for 60 across and 20 down, not the 63 of the straight
    // distance.
    for (const Case c : {Case{{50, 400}, 10, {400, 400}, 8, 45}, Case{{500, 400}, 0, {560, 420}, 8, 60},
                         Case{{500, 400}, 0, {530, 440}, 6, 50}, Case{{900, 400}, 20, {500, 400}, 2, 90},
                         Case{{500, 30}, 0, {500, 400}, 3, 30}}) {
        surface_->Clear();
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreXDots = c.centre.x;
        circle->centreYDots = c.centre.y;
        // A radius of 0 means nothing is on screen yet, so the first tracking call has no earlier
        // outline to erase.
        circle->radiusDots = 0;
        circle->width = c.pen;
        view_.trackedObject = circle;
        view_.rubberBands.TrackCircleRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage,
                                                false, GripOfHandle(c.mode));
        view_.rubberBands.TrackCircleRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage,
                                                true, GripOfHandle(c.mode));
        EXPECT_EQ(circle->radiusDots, c.radius) << "centre " << c.centre.x << "," << c.centre.y;
        EXPECT_EQ(circle->centreXDots, c.centre.x);
        ExpectOutlinesErased();
    }
}

TEST_F(RubberBandTrack, PathClosesWhenItsLastClickLandsUnderFourDotsFromItsFirst)
{
    struct Case {
        int lastX;
        bool closed;
        size_t points;
    };
    // The first click is at (100, 100). A last click at x 103 is 3 dots away: the path closes and
    // that click is dropped, leaving 3 points. At 104 the distance is 4, so the path stays open
    // with all 4.
    for (const Case c : {Case{103, true, 3}, Case{104, false, 4}}) {
        surface_->Clear();
        CFormPath* path = Doc().AddNewPath(0);
        for (const POINT p : {POINT{100, 100}, POINT{300, 100}, POINT{300, 300}, POINT{c.lastX, 100}}) {
            path_point point;
            point.x = value_unit::Resolved(p.x * 1000, UnitInch);
            point.y = value_unit::Resolved(p.y * 1000, UnitInch);
            path->points.push_back(point);
        }
        view_.trackedObject = path;
        view_.rubberBands.TrackPathSegment(dc_, Doc(), {200, 250}, false);
        view_.rubberBands.TrackPathSegment(dc_, Doc(), {210, 260}, false);
        // The finishing call gets an empty point, since the result depends on the clicks already
        // stored and not on where the pointer is.
        view_.rubberBands.TrackPathSegment(dc_, Doc(), {}, true);
        EXPECT_EQ(path->closed != 0, c.closed) << c.lastX;
        EXPECT_EQ(path->points.size(), c.points) << c.lastX;
    }
}

TEST_F(RubberBandTrack, PathFinishedWithOnePointIsRemoved)
{
    CFormPath* path = Doc().AddNewPath(0);
    path_point point;
    point.x = value_unit::Resolved(100000, UnitInch);
    point.y = value_unit::Resolved(100000, UnitInch);
    path->points.push_back(point);
    view_.trackedObject = path;
    view_.rubberBands.TrackPathSegment(dc_, Doc(), {150, 150}, false);
    // A single point makes no segment, so finishing takes the path out of the document and clears
    // trackedObject. From here the local pointer must not be used; the checks look at the view and
    // the list instead.
    view_.rubberBands.TrackPathSegment(dc_, Doc(), {}, true);
    EXPECT_EQ(view_.trackedObject, nullptr);
    EXPECT_TRUE(Doc().ListOf<CFormPath>().IsEmpty());
    ExpectOutlinesErased();
}

TEST_F(RubberBandTrack, MovedBoxFollowsOnlyTheLockedAxis)
{
    CFormBox& box = NewBox({100, 100, 200, 150});
    view_.rubberBands.DrawBoxOutline(dc_, Doc(), box.objectRect, 0, 0, 0);
    // The move is measured from this point in whole dots: (190, 160) is 40 right and 40 down. With
    // the horizontal lock held only the 40 across applies, so left goes to 140 and top stays at
    // 100.
    view_.mouseTracking.lastTrackPoint = {150, 120};
    view_.mouseTracking.horizontalArrowDown = true;
    view_.mouseTracking.arrowHeld = true;
    view_.rubberBands.TrackSelectionMove(dc_, Doc(), RubberBandAt(190, 160), kRubberBandPage, false);
    // Finishing at the same pointer adds no more travel: left ends at 140, not 180.
    view_.rubberBands.TrackSelectionMove(dc_, Doc(), RubberBandAt(190, 160), kRubberBandPage, true);
    EXPECT_EQ(box.objectRect.left, 140);
    EXPECT_EQ(box.objectRect.top, 100);
    EXPECT_TRUE(view_.mouseTracking.objectMoved);
    ExpectOutlinesErased();
}

TEST_F(RubberBandTrack, CopiesAtTheirOwnPositionsMoveWithTheObject)
{
    struct Case {
        int32_t mode;
        int32_t axis;
        int x;
        int y;
    };
    // The travel is (40, 30) and the copy sits at (300, 500). RepeatExact moves the coordinate its
    // axis names, x for 0 and y for 1; RepeatRandom moves both; RepeatEven leaves the stored
    // positions alone.
    for (const Case c : {Case{RepeatExact, 0, 340, 500}, Case{RepeatExact, 1, 300, 530},
                         Case{RepeatRandom, 0, 340, 530}, Case{RepeatEven, 0, 300, 500}}) {
        CFormBox& box = NewBox({100, 100, 200, 150});
        box.repeats.mode = c.mode;
        box.repeats.axis = c.axis;
        box.repeats.count = 1;
        box.repeats.xs.Add(value_unit::Resolved(300000, UnitInch));
        box.repeats.ys.Add(value_unit::Resolved(500000, UnitInch));
        view_.mouseTracking.lastTrackPoint = {150, 120};
        view_.rubberBands.TrackSelectionMove(dc_, Doc(), RubberBandAt(190, 150), kRubberBandPage, false);
        EXPECT_EQ(ResolveValueUnitDots(Doc(), box.repeats.xs[0]), c.x) << "mode " << c.mode << " axis " << c.axis;
        EXPECT_EQ(ResolveValueUnitDots(Doc(), box.repeats.ys[0]), c.y) << "mode " << c.mode << " axis " << c.axis;
    }
}

TEST_F(RubberBandTrack, MovedLineClampedAtTheLeftEdgeKeepsItsLength)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Diagonal;
    line->startXDots = 20;
    line->startYDots = 100;
    line->endXDots = 220;
    line->endYDots = 200;
    view_.trackedObject = line;
    view_.selectedObject = line;
    view_.selectedKind = KindLine;
    view_.mouseTracking.lastTrackPoint = {100, 100};
    // A travel of -50 would put the start at -30. The clamp has to shorten the travel for both
    // ends together; holding back the start alone would shrink the line's 200 dots across.
    view_.rubberBands.TrackSelectionMove(dc_, Doc(), RubberBandAt(50, 100), kRubberBandPage, false);
    EXPECT_EQ(line->endXDots - line->startXDots, 200);
    EXPECT_EQ(line->endYDots - line->startYDots, 100);
    EXPECT_GE(line->startXDots, 0);
}

TEST_F(RubberBandTrack, QrDataBoxStaysSquareWhenAnEdgeIsDragged)
{
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->qrCode = 1;
    box->placedRect = {100, 100, 200, 200};
    view_.trackedObject = box;
    // Dragging right to 220 makes the width 120, and the height follows, so bottom moves to 220
    // although the pointer's y is 150.
    view_.rubberBands.TrackTextRubberBand(dc_, Doc(), RubberBandAt(220, 150), kRubberBandPage, false, RubberBandGrip::Right, false);
    EXPECT_EQ(box->placedRect.right, 220);
    EXPECT_EQ(box->placedRect.bottom, 220);
}

TEST_F(RubberBandTrack, PlainDataBoxOnlyStretchesAlongItsLines)
{
    struct Case {
        int rotation;
        int mode;
        int result;
        RECT expected;
    };
    // The pointer is at (80, 80) throughout. At rotation 0 the top and bottom edges, modes 1 and
    // 3, return 0 and change nothing, while the top-left corner returns 1 and moves left to 80 but
    // keeps top at 100. At rotation 1 the left edge is refused instead, as the lines then run the
    // other way.
    for (const Case c : {Case{0, 1, 0, {100, 100, 200, 150}}, Case{0, 3, 0, {100, 100, 200, 150}},
                         Case{0, 4, 1, {80, 100, 200, 150}}, Case{1, 0, 0, {100, 100, 200, 150}},
                         Case{1, 5, 0, {100, 100, 200, 150}}, Case{2, 6, 1, {100, 100, 80, 150}}}) {
        CFormDataBox* box = Doc().AddNewDataBox(0);
        box->rotation = c.rotation;
        box->placedRect = {100, 100, 200, 150};
        view_.trackedObject = box;
        EXPECT_EQ(view_.rubberBands.TrackTextRubberBand(dc_, Doc(), RubberBandAt(80, 80), kRubberBandPage, false,
                                                        GripOfHandle(c.mode), true),
                  c.result)
            << "rotation " << c.rotation << " mode " << c.mode;
        EXPECT_EQ(box->placedRect.left, c.expected.left);
        EXPECT_EQ(box->placedRect.top, c.expected.top);
        // In the last case the right edge is dragged to 80, past the left edge at 100, and stops
        // there; the maximum turns the table's 80 into that 100.
        EXPECT_EQ(box->placedRect.right, std::max(c.expected.right, 100));
    }
}

TEST_F(RubberBandTrack, TextAnchorFollowsItsRotation)
{
    struct Case {
        int rotation;
        POINT anchor;
    };
    // The frame is drawn from (100, 100) to (300, 150). The stored x and y are the corner where
    // the text starts, which goes clockwise with the rotation: top-left, top-right, bottom-right,
    // bottom-left.
    for (const Case c : {Case{0, {100, 100}}, Case{1, {300, 100}}, Case{2, {300, 150}}, Case{3, {100, 150}}}) {
        surface_->Clear();
        CFormText* text = Doc().AddNewText(0);
        text->rotation = c.rotation;
        text->placedRect = {100, 100, 100, 100};
        view_.trackedObject = text;
        view_.rubberBands.TrackTextFrameRubberBand(dc_, Doc(), RubberBandAt(300, 150), kRubberBandPage, false, RubberBandGrip::NewCorner);
        EXPECT_EQ(ResolveValueUnitDots(Doc(), text->x), c.anchor.x) << "rotation " << c.rotation;
        EXPECT_EQ(ResolveValueUnitDots(Doc(), text->y), c.anchor.y) << "rotation " << c.rotation;
    }
}

TEST_F(RubberBandTrack, ImageKeepsItsAspectWithAltAndItsCentreLineWithCtrl)
{
    struct Case {
        bool alt;
        bool ctrl;
        int mode;
        POINT pointer;
        RECT expected;
    };
    // The image is 200 by 100. With Alt, a width of 250 gives a height of 125 and bottom 225; a
    // height of 50 gives a width of 100. With Ctrl the opposite edge mirrors the drag: left moves
    // 10 out to 90, so right moves 10 out to 310.
    for (const Case c : {Case{true, false, 2, {350, 150}, {100, 100, 350, 225}},
                         Case{false, false, 2, {350, 150}, {100, 100, 350, 200}},
                         Case{false, true, 0, {90, 150}, {90, 100, 310, 200}},
                         Case{false, true, 3, {200, 230}, {100, 70, 300, 230}},
                         Case{true, false, 3, {200, 150}, {100, 100, 200, 150}}}) {
        surface_->Clear();
        CFormImage& image = NewImage({100, 100, 300, 200});
        view_.mouseTracking.altDown = c.alt;
        view_.mouseTracking.ctrlDown = c.ctrl;
        view_.rubberBands.DrawRubberBandRect(dc_, Doc(), image.objectRect);
        view_.rubberBands.TrackImageRubberBand(dc_, Doc(), RubberBandAt(c.pointer.x, c.pointer.y), kRubberBandPage,
                                               false, GripOfHandle(c.mode), true);
        const RECT& r = image.objectRect;
        EXPECT_EQ((std::tuple{r.left, r.top, r.right, r.bottom}),
                  (std::tuple{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << "alt " << c.alt << " ctrl " << c.ctrl << " mode " << c.mode;
        // No finishing call is made here, so the test erases the last outline itself to make the
        // counts even.
        view_.rubberBands.DrawRubberBandRect(dc_, Doc(), image.objectRect);
        ExpectOutlinesErased();
    }
}

TEST_F(RubberBandTrack, ImageResizedNearItsNaturalSizeKeepsItsScales)
{
    struct Case {
        int right;
        uint16_t xScale;
    };
    // Scales are in thousandths of the 200 by 100 pixel size. Widths of 202 and 198 are within 2
    // dots of natural size and stay at 1000; 203 is 3 off and gives 203 / 200, or 1015.
    for (const Case c : {Case{302, 1000}, Case{298, 1000}, Case{303, 1015}, Case{350, 1250}}) {
        CFormImage& image = NewImage({100, 100, 300, 200});
        image.pixelWidth = 200;
        image.pixelHeight = 100;
        view_.rubberBands.TrackImageRubberBand(dc_, Doc(), RubberBandAt(c.right, 150), kRubberBandPage, false, RubberBandGrip::Right, true);
        view_.rubberBands.TrackImageRubberBand(dc_, Doc(), RubberBandAt(c.right, 150), kRubberBandPage, true, RubberBandGrip::Right, true);
        EXPECT_EQ(image.xScale, c.xScale) << "right edge at " << c.right;
        EXPECT_EQ(image.yScale, 1000) << "right edge at " << c.right;
    }
}

TEST_F(RubberBandTrack, ImageLargerThanThePageMovesPastItsEdges)
{
    CFormImage& image = NewImage({0, 0, 1200, 900});
    view_.selectedKind = KindImage;
    view_.selectedObject = &image;
    view_.mouseTracking.lastTrackPoint = {500, 500};
    view_.mouseTracking.rawPointer = RubberBandAt(300, 400);
    // The image is 1200 by 900 on a page of 1000 by 800, so it cannot be held inside. The full
    // travel of -200 and -100 is applied and both edges go negative.
    view_.rubberBands.TrackImageRubberBand(dc_, Doc(), RubberBandAt(300, 400), kRubberBandPage, false, RubberBandGrip::Move, false);
    EXPECT_EQ(image.objectRect.left, -200);
    EXPECT_EQ(image.objectRect.top, -100);
}

TEST_F(RubberBandTrack, SwivelledLineKeepsItsLength)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Diagonal;
    line->startXDots = 100;
    line->startYDots = 100;
    line->endXDots = 400;
    line->endYDots = 500;  // 500 dots long
    line->x1 = value_unit::Resolved(100000, UnitInch);
    line->y1 = value_unit::Resolved(100000, UnitInch);
    line->x2 = value_unit::Resolved(400000, UnitInch);
    line->y2 = value_unit::Resolved(500000, UnitInch);
    view_.trackedObject = line;
    view_.mouseTracking.draggedHandle = 1;
    // The start stays at (100, 100) and the pointer gives just the direction, here straight right.
    // The length of 500, from 300 across and 400 down, is laid off along it and ends at (600,
    // 100), not at the pointer's 900.
    view_.rubberBands.TrackLineSwivel(dc_, Doc(), RubberBandAt(900, 100), false);
    EXPECT_EQ(line->endXDots, 600);
    EXPECT_EQ(line->endYDots, 100);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), line->x2), 600);
}

}  // namespace
