// The marquee builds the group selection: which objects it takes (its
// direction, its few pixels of slack, partial overlap, the planes shown),
// and a dragged group moving its members.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "model/MeasurementTexts.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/CFormOMR.h"
#include "model/CFormLine.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/MeasurementValues.h"
#include "view/AttachedFollow.h"
#include "view/PageCellPlacement.h"
#include "view/ViewMouseFixture.h"
#include "workspace/Workspace.h"

namespace {

// Puts a rectangle into the document's form group as the marquee, lets SelectObjectsInRect fill
// the group members and their common rectangle, and then drags, copies or detaches what was
// selected. The view must prepare dc_ first, because the slack is given in pixels and converted
// through it. A drag is measured from lastTrackPoint, which is in dots, while the pointer
// positions passed in are thousandths of a dot. After the tracking call a closing call follows,
// and the members are checked at their new places once it is done.
class ViewMarquee : public ViewMouseFixture {
protected:
    ViewMarquee() { view_.OnPrepareDC(dc_); }

    // The members the marquee from (x1, y1) to (x2, y2) selects.
    int Select(RECT marquee)
    {
        // The marquee is stored as given, so its corners may be reversed. Each call builds the
        // group afresh, and a test can try several marquees in a row without adding up the counts.
        CFormGroup* group = Doc().GetFormGroup();
        group->framedArea = marquee;
        view_.keyboard.SelectObjectsInRect(dc_, group, Doc(), false);
        return Doc().GroupMembers[0].GetSize();
    }
    // The marquee's slack: 4 pixels in dots.
    int Slack()
    {
        // The conversion can give a negative size, depending on the direction of the axes, so the
        // absolute value is returned.
        SIZE grow{4, 4};
        dc_.DPtoLP(&grow);
        return std::abs(grow.cx);
    }
    // Changes bit 0x8000 alone and keeps the other options in the word. The word belongs to the
    // workspace and not to the document, so a test that turns it on turns it off again.
    static void SetPartialLasso(bool on)
    {
        uint32_t& word = GetWorkspace()->m_Preferences.OptionWords[0];
        word = on ? word | 0x8000u : word & ~0x8000u;
    }

    CDC dc_;
};

TEST_F(ViewMarquee, EitherDirectionSelectsTheSameObjects)
{
    AddBox(100, 100, 50, 50);
    AddBox(200, 100, 50, 50);
    AddBox(600, 400, 50, 50);
    // The three marquees cover the same area, 80 to 300 across and 80 to 200 down: as drawn, with
    // both axes reversed, and with just the horizontal one reversed. The third box begins at 600
    // and stays out.
    EXPECT_EQ(Select({80, 80, 300, 200}), 2);
    EXPECT_EQ(Select({300, 200, 80, 80}), 2);
    EXPECT_EQ(Select({300, 80, 80, 200}), 2);
    EXPECT_EQ(Doc().GroupRect.left, 100);  // the union of the members
}

TEST_F(ViewMarquee, SlackOfFourPixelsUnlessPartialLassoTakesAnyOverlap)
{
    const int slack = Slack();
    // With a slack of 1 the first marquee below would end right at the box's edge and the box
    // would not stick out.
    ASSERT_GT(slack, 2);
    CFormBox* box = AddBox(100, 100, 50, 50);
    const RECT shown = box->displayRect;
    // Lies 20 dots inside the box on each side, so it overlaps the box without enclosing it. That
    // counts only while partial lasso is on.
    const RECT inner{shown.left + 20, shown.top + 20, shown.right - 20, shown.bottom - 20};
    // The box sticks out of the marquee by less than the slack on the right.
    EXPECT_EQ(Select({shown.left, shown.top, shown.right - (slack - 1), shown.bottom}), 1);
    EXPECT_EQ(Select({shown.left, shown.top, shown.right - (slack + 2), shown.bottom}), 0);
    EXPECT_EQ(Select(inner), 0);
    SetPartialLasso(true);
    EXPECT_EQ(Select(inner), 1);
    SetPartialLasso(false);
}

TEST_F(ViewMarquee, HiddenOrLockedPlanesKeepTheirObjectsOut)
{
    CFormBox* background = AddBox(100, 100, 50, 50);
    background->backgroundPlane = 1;
    CFormBox* secure = AddBox(200, 100, 50, 50);
    secure->templatePlane = 1;
    CFormDataBox* data = Doc().AddNewDataBox(0);
    // The rectangle the marquee looks at is written directly, so the data box needs no content and
    // no calculated bounds.
    data->displayRect = {300, 100, 350, 150};
    const RECT all{0, 0, 1000, 500};
    struct Case {
        int planes;
        int selected;
    };
    // Being shown is not enough for background and secure objects: they also need the editable bit
    // of their plane. In the first row both planes are shown but neither is editable, which leaves
    // the data box; the third row adds the background's bit and gets two.
    const Case cases[] = {
        {kPlaneStatic | kPlaneData | kPlaneBackground | kPlaneSecure, 1},  // data box only
        {kPlaneStatic | kPlaneBackground | kPlaneSecure, 0},             // data plane hidden
        {kPlaneStatic | kPlaneData | kPlaneBackground | kPlaneBackgroundEditable, 2},
        {kPlaneStatic | kPlaneSecure | kPlaneSecureEditable, 1},    // the secure box
    };
    for (const Case& c : cases) {
        view_.viewPlanes = c.planes;
        EXPECT_EQ(Select(all), c.selected) << c.planes;
    }
}

TEST_F(ViewMarquee, MembersFollowTheOrderOfKindsAndEachObjectsOwnPlane)
{
    // One object of every kind inside the marquee, the last kind added first.
    const std::vector<int> kinds = RegisteredFormObjectKinds();
    // Adding the kinds in reverse makes sure that the order of the members comes from the
    // selection and not from the order of creation.
    for (auto kind = kinds.rbegin(); kind != kinds.rend(); ++kind) {
        const FormObjectBehaviour& behaviour = *BehaviourOfKind(*kind);
        // DisplayRect gives a reference to the object's own rectangle, so the assignment puts each
        // object at the same place inside the marquee.
        behaviour.DisplayRect(*behaviour.AddNew(Doc(), 0)) = {100, 100, 150, 150};
    }
    CFormImage* image = Doc().ListOf<CFormImage>().GetHead();
    const std::vector<int> allFree{KindLine, KindBox, KindCircle, KindPath, KindText, KindImage, KindDataBox};
    struct Case {
        int planes;
        uint8_t imageConditions;
        std::vector<int> members;
    } const cases[] = {
        {kAllPlanesShown, 0, allFree},  // logos, graphs and marks are never members
        {kPlaneStatic, 0, {KindLine, KindBox, KindCircle, KindPath, KindText, KindImage}},
        {kPlaneData, 0, {KindDataBox}},
        {kPlaneData, 1, {KindImage, KindDataBox}},  // a picture with conditions needs no static plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planes);
        view_.viewPlanes = c.planes;
        image->hasConditions = c.imageConditions;
        Select({0, 0, 500, 300});
        std::vector<int> members;
        for (const s_FormGroupElements& member : Doc().GroupMembers[0])
            members.push_back(member.kind);
        EXPECT_EQ(members, c.members);
    }
}

// The line, boxes and texts an OMR field made around it go with the field:
// the marquee leaves them out and takes what belongs to no field.
TEST_F(ViewMarquee, ObjectsMadeForAnOmrFieldStayOutOfTheGroup)
{
    const auto inside = [](CObject* object, int kind) {
        BehaviourOfKind(kind)->DisplayRect(*object) = {100, 100, 150, 150};
        return object;
    };
    CFormOMR* field = Doc().AddNewOmrField(0);
    // The field's objects share their rectangle with the loose text, so being linked from the
    // field is the one thing that can keep them out.
    field->attachedLine = static_cast<CFormLine*>(inside(Doc().AddNewLine(0), KindLine));
    field->attachedBoxes[1] = static_cast<CFormBox*>(inside(Doc().AddNewBox(0), KindBox));
    field->attachedText = static_cast<CFormText*>(inside(Doc().AddNewText(0), KindText));
    field->attachedTexts.push_back(static_cast<CFormText*>(inside(Doc().AddNewText(0), KindText)));
    CObject* loose = inside(Doc().AddNewText(0), KindText);

    EXPECT_EQ(Select({0, 0, 500, 300}), 1);
    EXPECT_EQ(Doc().GroupMembers[0][0].object, loose);
}

TEST_F(ViewMarquee, HandlesMoveTheirEdgesUnorderedAndAMoveShowsThePlace)
{
    // Modes 0 to 3 move the left, top, right and bottom edge, and 4 to 7 the corners from top left
    // clockwise. The second row drags the left edge to 400, past the right edge at 300, and the
    // rectangle stays reversed instead of being put in order.
    struct Case {
        int mode;
        POINT at;
        RECT after;
    } const cases[] = {
        {0, {50, 150}, {50, 100, 300, 200}},   {0, {400, 150}, {400, 100, 300, 200}},
        {1, {200, 50}, {100, 50, 300, 200}},   {2, {350, 150}, {100, 100, 350, 200}},
        {3, {200, 20}, {100, 100, 300, 20}},   {4, {100, 100}, {100, 100, 300, 200}},
        {4, {120, 130}, {120, 130, 300, 200}}, {5, {350, 80}, {100, 80, 350, 200}},
        {6, {320, 220}, {100, 100, 320, 220}}, {7, {80, 250}, {80, 100, 300, 250}},
    };
    CFormGroup* group = Doc().GetFormGroup();
    view_.trackedObject = group;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each row starts from the same frame, since the row before may have left it reversed.
        group->framedArea = {100, 100, 300, 200};
        view_.rubberBands.TrackMarqueeRubberBand(dc_, Doc(), {c.at.x * 1000, c.at.y * 1000}, {1050, 600}, false,
                                                 GripOfHandle(c.mode));
        const RECT& r = group->framedArea;
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.after.left, c.after.top, c.after.right, c.after.bottom}));
    }

    window_.m_Ribbon.editBoxes.push_back({32736, {}});
    group->framedArea = {100, 100, 300, 200};
    // The pointer goes from 150 to 200, so the left edge moves by the same 50 dots from 100 to
    // 150, and the ribbon shows that new place.
    view_.mouseTracking.lastTrackPoint = {150, 150};
    view_.rubberBands.TrackMarqueeRubberBand(dc_, Doc(), {200 * 1000, 170 * 1000}, {1050, 600}, false, RubberBandGrip::Move);
    EXPECT_EQ(group->framedArea.left, 150);
    const uint32_t unit = GetWorkspace()->m_Preferences.FormUnit();
    EXPECT_EQ(window_.GetRibbonEditText(32736), FormatMeasurement(Doc(), 150000, unit, 0, false, false));
}

TEST_F(ViewMarquee, GroupDraggedAgainstTheLeftEdgeMovesMembersByTheCorrectedAmount)
{
    CFormBox* a = AddBox(100, 100, 50, 50);
    CFormBox* b = AddBox(300, 200, 50, 50);
    ASSERT_EQ(Select({50, 50, 400, 300}), 2);
    const RECT before = Doc().GroupRect;
    view_.editMode = EditMode::MoveDrag;
    // The pointer travels from 200 to -100, but the group has just 100 dots of room on its left,
    // so that is how far it goes.
    view_.mouseTracking.lastTrackPoint = {200, 150};
    // 300 dots to the left: the group bounds stops at the page's left edge.
    view_.keyboard.TrackGroupMove(dc_, Doc(), {-100 * 1000, 150 * 1000}, {1050, 600}, nullptr, false, false);
    EXPECT_EQ(Doc().GroupRect.left, 0);
    EXPECT_EQ(Doc().GroupRect.right - Doc().GroupRect.left, before.right - before.left);
    const int moved = before.left - Doc().GroupRect.left;
    RECT out{};
    // On a page large enough that only each member's own tracker limits it
    // (half its pen inside the page).
    view_.keyboard.TrackGroupMove(dc_, Doc(), {}, {1050000, 600000}, &out, true, false);
    EXPECT_EQ(moved, 100);
    // 100 less 100 would put the box at 0, and its own limit then moves it in to 2. The second box
    // has room and lands at exactly 200.
    EXPECT_EQ(a->objectRect.left, 2);
    EXPECT_EQ(b->objectRect.left, 300 - moved);
    EXPECT_EQ(b->objectRect.top, 200);
    // The closing call clears the anchor, so that the next drag does not begin with the distance
    // of this one.
    EXPECT_EQ(view_.keyboard.groupMoveAnchor.x, 0);
    EXPECT_EQ(Doc().GroupMembers[0].GetSize(), 2);
}

TEST_F(ViewMarquee, ACopyDragOfAGroupLeavesACopyOfEachMemberWhereItStood)
{
    CFormBox* a = AddBox(100, 100, 50, 50);
    CFormBox* b = AddBox(300, 200, 50, 50);
    ASSERT_EQ(Select({50, 50, 400, 300}), 2);
    // Setting up the boxes may already have marked the document, so the flag is cleared to show
    // that the copy drag sets it.
    Doc().SetModifiedFlag(false);
    view_.editMode = EditMode::CopyDrag;
    view_.mouseTracking.lastTrackPoint = {200, 150};
    // From 200 to 300 is 100 dots to the right, so the members go to 200 and 400. The copies are
    // appended to the list in the order of the members and keep 100 and 300.
    view_.keyboard.TrackGroupMove(dc_, Doc(), {300 * 1000, 150 * 1000}, {1050, 600}, nullptr, false, false);
    view_.keyboard.FinishGroupMove(dc_, Doc(), {300 * 1000, 150 * 1000}, {1050000, 600000}, true);
    const std::vector<CFormBox*> boxes = Doc().ListOf<CFormBox>().Objects();
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(a->objectRect.left, 200) << "the members move";
    EXPECT_EQ(b->objectRect.left, 400);
    EXPECT_EQ(boxes[2]->displayRect.left, 100) << "their copies stay";
    EXPECT_EQ(boxes[3]->displayRect.left, 300);
    EXPECT_NE(boxes[2]->objectNumber, a->objectNumber) << "a copy takes its own number";
    EXPECT_EQ(Doc().GroupMembers[0].GetSize(), 2);
    EXPECT_EQ(Doc().GroupMembers[0][0].object, a) << "the group keeps the moved members";
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewMarquee, GroupCopiesAreSetLooseAndSkipLogos)
{
    CFormBox* box = AddBox(100, 100, 200, 100);
    CFormText* text = Doc().AddNewText(0);
    text->attachment.kind = KindBox;
    // The underline is an optional part of the text, and its value of 3 shows that the copy
    // receives the contents of that part as well.
    text->underline.emplace().value14 = 3;
    CFormLogo* logo = Doc().AddNewLogo(0);
    Doc().GroupMembers[0].Add({box, KindBox});
    Doc().GroupMembers[0].Add({text, KindText});
    Doc().GroupMembers[0].Add({logo, KindLogo});
    EXPECT_TRUE(view_.undo.DuplicateGroupMembers(Doc()));
    EXPECT_EQ(Doc().ListOf<CFormBox>().GetCount(), 2);
    ASSERT_EQ(Doc().ListOf<CFormText>().GetCount(), 2);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 1) << "logos are not copied";
    const CFormText* copy = Doc().ListOf<CFormText>().GetTail();
    EXPECT_EQ(copy->attachment.kind, KindNone) << "the copy is set loose";
    EXPECT_EQ(text->attachment.kind, KindBox) << "the member stays in its box";
    EXPECT_TRUE(copy->IsSameAs(*text, Doc(), false, true, true) == false);
    ASSERT_TRUE(copy->underline);
    EXPECT_EQ(copy->underline->value14, 3);

    // This picture is a local object in no list of the document, so a copy can be made from a
    // source outside it. The last argument decides whether the form is marked as modified.
    CFormImage picture;
    picture.fileName = u"seal.png";
    Doc().SetModifiedFlag(false);
    CObject* image = ViewUndo::CopyObjectOfKind(Doc(), KindImage, picture, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(static_cast<CFormImage*>(image)->fileName, u"seal.png");
    EXPECT_FALSE(Doc().IsModified());
    ViewUndo::CopyObjectOfKind(Doc(), KindImage, picture, true);
    EXPECT_TRUE(Doc().IsModified()) << "only an image marks the form, when asked";
}

// A text placed in a box's cell (at its top-left code) moved by a group.
class ViewMarqueeAttached : public ViewMarquee {
protected:
    // The box has to be calculated and entered in the tables before the text is placed, since the
    // placement looks for a cell there. The box covers 100 to 500 across and 100 to 300 down, and
    // the text starts inside it at 150, 150.
    ViewMarqueeAttached()
    {
        box_ = Doc().AddNewBox(0);
        box_->x = ::At(100 * 1000);
        box_->y = ::At(100 * 1000);
        box_->width = ::At(400 * 1000);
        box_->height = ::At(200 * 1000);
        box_->borderWidth = 2;
        box_->CalcBounds(Doc());
        box_->NormalizeBounds(Doc(), true);  // enters the tables
        text_ = Doc().AddNewText(0);
        text_->x = ::At(150 * 1000);
        text_->y = ::At(150 * 1000);
        text_->measuredWidth = 100;
        text_->measuredHeight = 40;
        text_->CalcBounds(Doc());
        view_.pageCells.PlaceTextInPageCell(dc_, Doc(), *text_, 0);
    }
    int Dots(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }
    // Tracks once with the pointer and then closes the move. The closing call gets an empty point,
    // so the distance comes from the tracking before it, and the page of 3000 leaves room for the
    // full shift.
    void MoveGroupRight(int dots)
    {
        view_.editMode = EditMode::MoveDrag;
        view_.mouseTracking.lastTrackPoint = {200, 150};
        view_.keyboard.TrackGroupMove(dc_, Doc(), {(200 + dots) * 1000, 150 * 1000}, {3000, 3000}, nullptr, false, false);
        view_.keyboard.TrackGroupMove(dc_, Doc(), {}, {1050000, 600000}, nullptr, true, false);
    }

    CFormBox* box_ = nullptr;
    CFormText* text_ = nullptr;
};

TEST_F(ViewMarqueeAttached, BoxAndItsTextMoveTogetherAndTheTextStaysAtItsCode)
{
    ASSERT_EQ(text_->frameKind, kAttachCell);
    const CellArea before = PlacedCellArea(Doc(), *text_);
    // The distance from the cell's corner is taken before the move, so the later check needs no
    // knowledge of how far inside the cell the code puts a text.
    const int insetX = Dots(text_->x) - before.left, insetY = Dots(text_->y) - before.top;
    ASSERT_EQ(Select({50, 50, 600, 400}), 2);
    MoveGroupRight(100);
    EXPECT_EQ(Dots(box_->x), 200);
    EXPECT_EQ(text_->frameKind, kAttachCell) << "still in its box";
    EXPECT_EQ(text_->value79, 0);
    const CellArea after = PlacedCellArea(Doc(), *text_);
    EXPECT_EQ(after.left, before.left + 100);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(Dots(text_->x) - after.left, insetX) << "at the top-left code";
    EXPECT_EQ(Dots(text_->y) - after.top, insetY);
}

TEST_F(ViewMarqueeAttached, ATextMovedWithoutItsBoxIsLetGo)
{
    ASSERT_EQ(text_->frameKind, kAttachCell);
    // The marquee ends at 250 while the box reaches to 500, so the text is taken without its box.
    ASSERT_EQ(Select({90, 90, 250, 160}), 1);
    // 600 dots carry the text past the box's right edge at 500, so it no longer lies in its cell
    // and is detached, while the box stays at 100.
    MoveGroupRight(600);
    EXPECT_EQ(Dots(box_->x), 100);
    EXPECT_EQ(text_->frameKind, kAttachNone);
    EXPECT_EQ(text_->value81, kPlacementDetached);
    EXPECT_GT(Dots(text_->x), 600);
}

}  // namespace
