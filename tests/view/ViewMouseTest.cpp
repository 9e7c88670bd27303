// The left press of the design view: what it selects, which drag it starts,
// what a tool places, and how a right press or the wheel answer it.

#include <gtest/gtest.h>

#include "model/DocColorSlots.h"

#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/Grids.h"
#include "model/grid_specification.h"
#include "view/ViewCursorIds.h"
#include "view/ViewMouseFixture.h"
#include "view/ViewMouseHelpers.h"

namespace {

using ViewMouse = ViewMouseFixture;

// Checks the helper that pulls a point back onto the page. A point is kept half a line width from
// the edges and from the strips; the result says whether it had to move.
TEST(ViewMouseHelpers, PointsStayOnThePageByHalfTheLineAndTheCutterStrips)
{
    struct Case {
        POINT in;
        int32_t half;
        PageEdgeStrips strips;
        POINT out;
        bool moved;
    };
    const PageEdgeStrips none{};
    // With a strip the margin is added to the half line: from 10, 10 with half 2, a left strip of
    // 60 and a top strip of 50 give 62, 52. At the far side it is taken off too: 1050 - 60 - 1 =
    // 989 and 600 - 100 - 1 = 499. The second flag swaps the 60 and 50 margins between the axes,
    // and the third turns the bottom margin of 100 into 50.
    const Case cases[] = {
        {{500, 300}, 0, none, {500, 300}, false},
        {{-20, 300}, 2, none, {2, 300}, true},          // left of the page: half the line in
        {{1050, 600}, 2, none, {1047, 597}, true},      // at the far edges: size - half - 1
        {{1047, 597}, 2, none, {1047, 597}, false},
        {{10, 10}, 2, CutterStripMargins(true, false, false), {62, 52}, true},
        {{1040, 590}, 0, CutterStripMargins(true, false, false), {989, 499}, true},
        {{10, 590}, 0, CutterStripMargins(true, false, true), {60, 549}, true},
        {{10, 10}, 0, CutterStripMargins(true, true, false), {50, 60}, true},
        {{1040, 10}, 0, CutterStripMargins(true, true, true), {999, 60}, true},
    };
    for (const Case& c : cases) {
        // The helper changes the point in place, so it gets a copy and the table entry stays as it
        // was.
        POINT p = c.in;
        EXPECT_EQ(KeepCoordinatesOnPage(p, c.half, 1050, 600, c.strips, 1), c.moved) << c.in.x << "," << c.in.y;
        EXPECT_EQ(p.x, c.out.x) << c.in.x << "," << c.in.y;
        EXPECT_EQ(p.y, c.out.y) << c.in.x << "," << c.in.y;
    }
    // In internal units the last step back is one whole dot.
    POINT internal{1'060'000, 0};
    // The step is 1,000 here instead of 1, which gives 1,050,000 - 0 - 1,000 = 1,049,000.
    EXPECT_TRUE(KeepCoordinatesOnPage(internal, 0, 1'050'000, 600'000, none, 1000));
    EXPECT_EQ(internal.x, 1'049'000);
}

// The codes run through three rows of three. A code is brought down to the first one of its row,
// so 4 becomes 3 and 8 becomes 6, while 9 lies outside the rows and passes unchanged.
TEST(ViewMouseHelpers, AReducedDataBoxTakesOnlyTheRowOfAPositionCode)
{
    const int16_t expected[] = {0, 0, 0, 3, 3, 3, 6, 6, 6};
    for (int16_t code = 0; code < 9; ++code)
        EXPECT_EQ(PositionCodeRowStart(code), expected[code]) << code;
    EXPECT_EQ(PositionCodeRowStart(9), 9) << "no position stays none";
}

// The four points lie beyond the left, top, right and bottom edges in turn. A refused press must
// leave no object, no tracking and no capture behind, or the next move would drag something that
// was never placed.
TEST_F(ViewMouse, AToolPressOffThePageCreatesNothingAndTakesNoCapture)
{
    view_.tools.ArmTool(KindBox);
    for (const POINT p : {POINT{-5, 100}, {100, -5}, {1060, 100}, {100, 610}}) {
        Press(p.x, p.y);
        EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 0) << p.x << "," << p.y;
        EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
        EXPECT_EQ(view_.trackedObject, nullptr);
    }
    // The tool is not armed again, so this press also shows that the refused ones left it armed.
    Press(100, 100);
    ASSERT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1);
    EXPECT_TRUE(view_.mouseTracking.mouseCaptured);
}

// No release is sent, so each object is seen just as its press made it: both ends of the line in
// one point, the box without extent. Stored values are a thousand times the page dots, so 200
// becomes 200,000.
TEST_F(ViewMouse, EachShapeToolPlacesItsObjectAtThePressAndTracksIt)
{
    view_.tools.ArmTool(KindLine);
    Press(200, 150);
    ASSERT_EQ(Doc().ListOf<CFormLine>().GetCount(), 1);
    const auto* line = static_cast<const CFormLine*>(view_.trackedObject);
    EXPECT_EQ(line, Doc().ListOf<CFormLine>().GetHead());
    EXPECT_EQ(line->x1.value, 200'000);
    EXPECT_EQ(line->y2.value, 150'000);
    EXPECT_EQ(line->endXDots, 200);

    view_.tools.ArmTool(KindBox);
    Press(300, 250);
    ASSERT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1);
    const auto* box = static_cast<const CFormBox*>(view_.trackedObject);
    EXPECT_EQ(box->x.value, 300'000);
    EXPECT_EQ(box->y.value, 250'000);
    EXPECT_EQ(box->width.value, 0);
    EXPECT_TRUE(box->x.IsResolved());

    view_.tools.ArmTool(KindCircle);
    Press(500, 300);
    ASSERT_EQ(Doc().ListOf<CFormCircle>().GetCount(), 1);
    EXPECT_EQ(static_cast<const CFormCircle*>(view_.trackedObject)->centreXDots, 500);
    EXPECT_EQ(view_.editMode, EditMode::ToolArmed) << "the tool stays armed until the release";
}

// Four presses make three vertices, because the third press falls on the vertex just set and adds
// none. A double click then ends the path and selects it.
TEST_F(ViewMouse, APathGainsAVertexPerPressButNotOnItsLastVertexAndADoubleClickEndsIt)
{
    view_.tools.ArmTool(KindPath);
    Press(100, 100);
    Press(300, 100);
    Press(300, 100);
    Press(300, 300);
    ASSERT_EQ(Doc().ListOf<CFormPath>().GetCount(), 1);
    auto* path = Doc().ListOf<CFormPath>().GetHead();
    ASSERT_EQ(path->points.size(), 3u);
    EXPECT_EQ(path->points[1].x.value, 300'000);
    EXPECT_TRUE(view_.mouseTracking.pathInProgress);

    DoubleClick(300, 300);
    EXPECT_FALSE(view_.mouseTracking.pathInProgress);
    EXPECT_EQ(view_.selectedObject, path);
    EXPECT_EQ(view_.selectedKind, KindPath);
    EXPECT_EQ(view_.toolMode, KindPath) << "without Select After Draw the tool stays";

    // Set after the first path, so that both endings are seen: without the option the path tool
    // stays, with it the view returns to selection.
    frame_.m_Preferences.OptionWords[3] |= 1u << 19;  // "Select After Draw"
    // The path tool is still in force from the first path, so this press begins the second one
    // without arming it.
    Press(500, 100);
    Press(600, 200);
    DoubleClick(600, 200);
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), 2);
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
}

// The path being drawn is the tracked path the document holds: once Select
// All takes the tracker, or the objects are replaced (an undo, a reload),
// the next double click or press never treats another object as that path.
TEST_F(ViewMouse, APathBeingDrawnEndsWhenTheTrackerOrTheObjectsAreTakenFromIt)
{
    // Gives Select All a second object besides the path, so that the tracker goes to the group.
    AddBox(700, 300, 100, 100);
    view_.tools.ArmTool(KindPath);
    Press(100, 100);
    Press(300, 100);
    ASSERT_TRUE(view_.mouseTracking.pathInProgress);
    CFormPath* drawn = Doc().ListOf<CFormPath>().GetHead();
    // Noted before the tracker changes hands, to show that the later double click adds no vertex
    // to the abandoned path.
    const size_t vertices = drawn->points.size();
    view_.keyboard.OnSelectAll();
    ASSERT_NE(view_.trackedObject, drawn);
    DoubleClick(400, 300);
    EXPECT_FALSE(view_.mouseTracking.pathInProgress);
    EXPECT_EQ(drawn->points.size(), vertices);
    EXPECT_NE(view_.selectedKind, KindPath) << "the group is not taken for a path";

    view_.tools.ArmTool(KindPath);
    Press(500, 100);
    Press(600, 200);
    ASSERT_TRUE(view_.mouseTracking.pathInProgress);
    // Links the view to the document, so that deleting the objects also clears what the view
    // tracks. The link is removed again at the end of the test.
    Doc().SetFirstView(&view_);
    Doc().DeleteAllObjects(false);
    EXPECT_EQ(view_.trackedObject, nullptr);
    DoubleClick(600, 200);
    EXPECT_FALSE(view_.mouseTracking.pathInProgress);
    Press(700, 100);
    ASSERT_EQ(Doc().ListOf<CFormPath>().GetCount(), 1) << "the press begins a new path";
    // A single vertex shows that the press did not carry on from the two vertices of the deleted
    // path.
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetHead()->points.size(), 1u);
    Doc().SetFirstView(nullptr);
}

// The first press on an object merely selects it; a drag starts with a press on what is already
// selected. Ctrl turns the move into a copy.
TEST_F(ViewMouse, PressesSelectThenDragTheSelectionOrCopyItWithCtrl)
{
    CFormBox* box = AddBox(100, 100, 300, 200);
    // The bottom side lies at 100 + 200 = 300. Its handles are at 100, 250 and 400 across, and 175
    // is midway between the first two.
    Press(175, 300);  // on the bottom side, off its handles
    EXPECT_EQ(view_.selectedObject, box);
    EXPECT_EQ(view_.selectedKind, KindBox);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_TRUE(view_.mouseTracking.pressHandled);

    Press(175, 300);
    EXPECT_EQ(view_.editMode, EditMode::MoveDrag);
    EXPECT_EQ(view_.mouseTracking.previousEditMode, EditMode::Selection);
    // The move is prepared but waits: the press point is kept so that a small slip of the hand
    // does not shift the object.
    EXPECT_TRUE(view_.mouseTracking.dragPending);
    EXPECT_EQ(view_.mouseTracking.pressPoint.x, 175);
    EXPECT_EQ(view_.mouseTracking.lastTrackPoint.y, 300);
    EXPECT_EQ(view_.cursors.currentCursorId, view_cursor::kGroup);
    EXPECT_TRUE(view_.mouseTracking.mouseCaptured);

    // No release was sent, so the mode is put back by hand before the next press.
    view_.editMode = EditMode::Selection;
    Press(175, 300, kControl);
    EXPECT_EQ(view_.editMode, EditMode::CopyDrag);
    EXPECT_TRUE(view_.mouseTracking.copyDragging);
    EXPECT_EQ(view_.cursors.currentCursorId, view_cursor::kGroupCopy);

    view_.editMode = EditMode::Selection;
    Press(900, 500);  // empty page
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
}

// With Shift a press on a handle marks it and starts no drag; a plain press on a handle starts
// one.
TEST_F(ViewMouse, ShiftMarksAHandleOfTheSelectionAndAPlainPressDragsIt)
{
    AddBox(100, 100, 300, 200);
    Press(175, 300);
    Press(400, 300, kShift);  // the bottom-right corner
    EXPECT_FALSE(view_.mouseTracking.handleDragging);
    EXPECT_TRUE(view_.mouseTracking.pressHandled);
    // Handle 6 is the bottom right corner at 400, 300, where the box's right and bottom sides
    // meet.
    EXPECT_EQ(view_.highlightedHandles, std::vector<int>{6});

    // Halfway down the right side: 100 + 200 / 2 = 200. This is handle 2, and its cursor shows a
    // pull to left and right.
    Press(400, 200);  // the right handle
    EXPECT_TRUE(view_.mouseTracking.handleDragging);
    EXPECT_EQ(view_.mouseTracking.draggedHandle, 2);
    EXPECT_EQ(view_.cursors.currentCursorId, view_cursor::kHandleLeftRight);
    // A handle drag does not show in the edit mode; handleDragging alone tells it from a plain
    // selection.
    EXPECT_EQ(view_.editMode, EditMode::Selection);
}

// A locked object can still be selected by the first press. The second press, which would move it,
// is noted as lockedPress and changes no mode. A copy leaves the original in its place, so Ctrl
// still works.
TEST_F(ViewMouse, ALockedSelectionRefusesTheDragUnlessCtrlCopiesIt)
{
    CFormBox* box = AddBox(100, 100, 300, 200);
    box->locked = 1;
    Press(175, 300);
    Press(175, 300);
    EXPECT_TRUE(view_.mouseTracking.lockedPress);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    Press(175, 300, kControl);
    EXPECT_EQ(view_.editMode, EditMode::CopyDrag);
}

// A Shift press on an object outside the selection joins the two into the group, the earlier
// selection first. A Shift press on a member takes it out again.
TEST_F(ViewMouse, ShiftClicksBuildTheGroupAndTheLastMemberLeftIsTheSelectionAgain)
{
    CFormBox* box = AddBox(100, 100, 200, 150);
    CFormCircle* circle = AddCircle(700, 300, 80);
    Press(100, 170);
    ASSERT_EQ(view_.selectedObject, box);
    // The circle is hit on its outline: centre 700 plus radius 80 gives 780.
    Press(780, 300, kShift);
    // A reference to the document's own list, so the later check sees the change without asking
    // for the list again.
    const auto& members = Doc().GroupMembers[0];
    ASSERT_EQ(members.GetSize(), 2);
    EXPECT_EQ(members[0].object, box);
    EXPECT_EQ(members[1].object, circle);
    EXPECT_EQ(view_.selectedObject, Doc().GetFormGroup());

    Press(780, 300, kShift);
    // A group of one is not kept: when the circle leaves, the list is emptied altogether and the
    // box becomes the plain selection.
    EXPECT_EQ(members.GetSize(), 0);
    EXPECT_EQ(view_.selectedObject, box);
    EXPECT_EQ(view_.selectedKind, KindBox);
}

// Each tool's drawing marks the form modified, so that Save keeps it; a
// click that leaves a shape without extent draws nothing and leaves the
// mark as it was.
TEST_F(ViewMouse, WhatEachToolDrawsMarksTheFormModified)
{
    // Draws with a tool from 300, 250 by the given distance, in two moves and a release, and
    // returns whether that marked the form. The mark is cleared first, so an earlier drawing
    // cannot answer for this one.
    const auto drawn = [&](int tool, int dx, int dy) {
        Doc().SetModifiedFlag(false);
        view_.tools.ArmTool(tool);
        Press(300, 250);
        view_.SendMessage(0x0200, kLeft, At(300 + dx / 2, 250 + dy / 2));
        view_.SendMessage(0x0200, kLeft, At(300 + dx, 250 + dy));
        view_.SendMessage(0x0202, 0, At(300 + dx, 250 + dy));
        return Doc().IsModified();
    };
    // The press alone already marks the form, since it adds an object. A right press while the
    // left button is held drops that object and takes the mark back.
    for (const int tool : {int{KindLine}, int{KindBox}, int{KindCircle}, int{KindPath}, int{KindText}, ViewTools::kToolConditionalText,
                           ViewTools::kToolConditionalImage}) {
        Doc().SetModifiedFlag(false);
        view_.tools.ArmTool(tool);
        Press(300, 250);
        EXPECT_TRUE(Doc().IsModified()) << "the press of tool " << tool;
        RightPress(320, 260, kLeft);
        EXPECT_FALSE(Doc().IsModified()) << "tool " << tool << " abandoned";
    }
    for (const int tool : {KindLine, KindBox, KindCircle, KindPath, KindText})
        EXPECT_TRUE(drawn(tool, 120, 80)) << "tool " << tool;
    // Texts and paths are left out here, because a click without a pull is not the end of them: a
    // text gets a default width and a path waits for its next vertex.
    for (const int tool : {KindLine, KindBox, KindCircle}) {
        EXPECT_FALSE(drawn(tool, 0, 0)) << "tool " << tool;
        EXPECT_EQ(view_.trackedObject, nullptr) << "tool " << tool;
    }
}

// A form saved while a path is half drawn: whatever ending the path
// changes afterwards (a last point, a path dropped for want of extent)
// marks the form again, so that Save writes what the window shows.
TEST_F(ViewMouse, EndingAPathAfterASaveMarksTheFormAgain)
{
    struct Case {
        const char* ending;
        int presses;
        bool rightPress;
        size_t paths;
    };
    // Two vertices and a right press leave one path in the document. One vertex and a double click
    // on it give a path without extent, so none is left.
    for (const Case& c : {Case{"a right press adds the last point", 2, true, 1},
                          Case{"a double click on the only point drops the path", 1, false, 0}}) {
        // The objects of the round before are deleted while the view is linked, so that it stops
        // tracking them before the tool is armed again.
        Doc().SetFirstView(&view_);
        Doc().DeleteAllObjects(false);
        Doc().SetFirstView(nullptr);
        view_.tools.ArmTool(KindPath);
        for (int i = 0; i < c.presses; ++i)
            Press(100 + 200 * i, 100);
        ASSERT_TRUE(view_.mouseTracking.pathInProgress) << c.ending;
        // Clearing the mark stands for the save. It has to come after the presses, which set the
        // mark themselves.
        Doc().SetModifiedFlag(false);  // saved here
        if (c.rightPress)
            RightPress(500, 300);
        else
            DoubleClick(100, 100);
        EXPECT_FALSE(view_.mouseTracking.pathInProgress) << c.ending;
        EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), static_cast<int>(c.paths)) << c.ending;
        EXPECT_TRUE(Doc().IsModified()) << c.ending;
    }
}

// Delete takes the path being drawn; the view no longer tracks it, so that
// a press off the page and its release leave it alone.
TEST_F(ViewMouse, APathDeletedWhileDrawnIsNotFinishedByTheNextRelease)
{
    view_.tools.ArmTool(KindPath);
    Press(100, 100);
    Press(300, 100);
    ASSERT_TRUE(view_.mouseTracking.pathInProgress);
    CFormPath* drawn = Doc().ListOf<CFormPath>().GetHead();
    // The path being drawn is tracked but not yet selected, and Delete works on the selection, so
    // the selection is set by hand.
    view_.selectedObject = drawn;
    view_.selectedKind = KindPath;
    view_.objectCommands.OnDelete();
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), 0);
    EXPECT_EQ(view_.trackedObject, nullptr);
    // This press lies off the page and places nothing. Its release must not take up the deleted
    // path either.
    Press(-5, 100);
    view_.SendMessage(0x0202, 0, At(-5, 100));
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), 0);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);

    // Whatever takes the placed object between press and release, the
    // release finds nothing to place: a box, and a text left tracked by a
    // symbol placed before while the symbol tool is armed again.
    view_.tools.ArmTool(KindBox);
    Press(300, 250);
    auto* box = static_cast<CFormBox*>(view_.trackedObject);
    ASSERT_NE(box, nullptr);
    // Taken out through the document while the button is still down. The release at 400, 300 would
    // otherwise give the box a size of 100 by 50.
    Doc().RemoveBox(box, 0);
    view_.SendMessage(0x0202, 0, At(400, 300));
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 0);
    EXPECT_EQ(view_.trackedObject, nullptr);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);

    view_.tools.ArmTool(KindText);
    Press(300, 250);
    ASSERT_NE(view_.trackedObject, nullptr);
    Doc().RemoveText(static_cast<CFormText*>(view_.trackedObject), 0);
    // Just the mode is changed, with no new press, so the release meets the symbol tool together
    // with what the text tool had tracked.
    view_.toolMode = ViewTools::kToolBarcode;
    view_.SendMessage(0x0202, 0, At(400, 300));
    EXPECT_EQ(view_.trackedObject, nullptr);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
}

// The press remembers the mark as it was before the object was added, and abandoning the placement
// restores exactly that value.
TEST_F(ViewMouse, ARightPressDuringAPlacementPutsBackTheModifiedFlagOfThePress)
{
    Doc().SetModifiedFlag(false);
    view_.tools.ArmTool(KindBox);
    Press(300, 250);
    ASSERT_NE(view_.trackedObject, nullptr);
    // Set in the middle of the placement, so that the clear mark afterwards can come only from the
    // remembered value.
    Doc().SetModifiedFlag(true);
    RightPress(320, 260, kLeft);
    EXPECT_TRUE(view_.mouseTracking.dragAbandoned);
    EXPECT_TRUE(view_.mouseTracking.dragCancelled);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_EQ(view_.trackedObject, nullptr);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);

    // Without a capture a right press only clears the cancel flag.
    RightPress(320, 260, kLeft);
    EXPECT_FALSE(view_.mouseTracking.dragCancelled);
}

// A turn with Ctrl changes the zoom. Turns without it, plain or with Shift, must leave both the
// zoom and the scroll position as they are.
TEST_F(ViewMouse, TheWheelZoomsOnlyWithCtrlAndCtrlNeverScrolls)
{
    Doc().DesignPageSize = {3000, 3000};
    view_.zoomScroll.SetZoomFactor(2.0);
    const auto wheel = [&](WPARAM keys, int delta) {
        // The wheel distance travels in the high word. Going through 16 bits first keeps a
        // negative distance from spreading its sign over the bits above: -120 becomes 0xFF88.
        view_.SendMessage(0x020A, (static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16) | keys, 0);
    };
    wheel(kControl, -120);
    // One notch backwards divides the zoom by 1.25, so 2.0 becomes 1.6.
    EXPECT_DOUBLE_EQ(view_.zoomScroll.GetZoomFactor(), 2.0 / 1.25);
    // Read after the Ctrl turn, because zooming may itself shift the position.
    const POINT scrolled = view_.zoomScroll.GetScrollPosition();
    wheel(0, -120);
    wheel(0x0004, -120);  // Shift
    EXPECT_DOUBLE_EQ(view_.zoomScroll.GetZoomFactor(), 2.0 / 1.25);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().x, scrolled.x);
    EXPECT_EQ(view_.zoomScroll.GetScrollPosition().y, scrolled.y);
}

}  // namespace

namespace {

// With "CMYK Default" a new shape's colour is a CMYK one, else it stays.
TEST_F(ViewMouse, ANewShapeTakesTheColourModelOfCmykDefault)
{
    view_.tools.ArmTool(KindLine);
    Press(200, 150);
    const auto* plain = static_cast<const CFormLine*>(view_.trackedObject);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(IsDocColorCmyk(Doc(), plain->colour.slot));

    // Switches the option on between the first shape and the others.
    frame_.m_Preferences.OptionWords[2] |= 1u << 18;
    view_.tools.ArmTool(KindBox);
    Press(300, 250);
    const auto* box = static_cast<const CFormBox*>(view_.trackedObject);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IsDocColorCmyk(Doc(), box->lineColour.slot));
    EXPECT_EQ(GetDocColorValue(Doc(), box->lineColour, true), kCmykBlack);

    // Circles and paths take it in their pen colour.
    view_.tools.ArmTool(KindCircle);
    Press(400, 250);
    const auto* circle = static_cast<const CFormCircle*>(view_.trackedObject);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(IsDocColorCmyk(Doc(), circle->penColour.slot));
    view_.tools.ArmTool(KindPath);
    Press(450, 300);
    const auto* path = static_cast<const CFormPath*>(view_.trackedObject);
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(IsDocColorCmyk(Doc(), path->penColour.slot));
}

// A data box is complete with its press. It is selected at once, and no capture is held for a
// release to finish.
TEST_F(ViewMouse, AChosenDataFieldBecomesADataBoxAndTheToolReturnsToTheSelection)
{
    // This entry stands for no field. The press then places nothing but still ends the tool, which
    // is why the placement is begun anew below.
    frame_.m_CurrentFieldName = u"<None>";
    view_.tools.BeginDataBoxPlacement();
    Press(200, 100);
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 0) << "no field chosen";
    EXPECT_EQ(view_.toolMode, KindNone);

    frame_.m_CurrentFieldName = u"Name";
    view_.tools.BeginDataBoxPlacement();
    Press(200, 100);
    ASSERT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 1);
    const CFormDataBox* box = Doc().ListOf<CFormDataBox>().GetHead();
    EXPECT_EQ(box->x.value, 200'000);
    ASSERT_EQ(box->runs.GetSize(), 1);
    // The field is stored as text within the box: its name between "$$" and a closing dot.
    EXPECT_EQ(box->runs[0].text, u"$$Name.");
    EXPECT_EQ(view_.selectedObject, box);
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
}

// Selecting an object makes its grid the current one, and the grid's description follows. The
// object's own grid number stays untouched.
TEST_F(ViewMouse, AClickedObjectsGridBecomesTheCurrentGrid)
{
    for (int i = 0; i < 2; ++i) {
        grid_specification grid;
        // All four measurements get a proper zero first; the next step then replaces just the
        // value of the two cell sizes.
        for (value_unit* v : {&grid.cellWidth, &grid.cellHeight, &grid.originX, &grid.originY})
            *v = ::At(0);
        // Grid 0 gets cells of 50,000 and grid 1 cells of 100,000, so the two can be told apart.
        grid.cellWidth.value = grid.cellHeight.value = (i + 1) * 50'000;
        Doc().GridTable[i] = grid;
    }
    Doc().GridCount = 2;
    // Starts on the other grid, so that the change to grid 1 can be seen.
    Doc().SelectCurrentGrid(0);
    CFormBox* box = AddBox(100, 100, 300, 200);
    box->gridNumber = 1;
    Press(175, 300);
    ASSERT_EQ(view_.selectedObject, box);
    EXPECT_EQ(Doc().CurrentGridNumber, 1);
    EXPECT_EQ(Doc().CurrentGridDescription, FormatGridDescription(Doc(), 1));
    EXPECT_EQ(box->gridNumber, 1) << "selecting never re-grids the object";
}

}  // namespace
