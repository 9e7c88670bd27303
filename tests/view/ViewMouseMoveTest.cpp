// Mouse sessions on the design view: the press state as the press leaves
// it, then moves and the release through the view's handlers, and what the
// form holds afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/CMainFrame.h"
#include "conditions/ui/CDataAddCond.h"
#include "model/DocColorSlots.h"
#include "conditions/ui/CRuleBasedText.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/ModelFixture.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

// Calls the tracking handlers directly, with a device context whose drawing is recorded. No press
// message is sent: each test writes the state a press would leave, so a field forgotten here
// reaches the handlers with its default value.
class ViewMouseSession : public ModelFixture {
protected:
    ViewMouseSession() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_)
    {
        view_.SetDocument(&Doc());
        Doc().PageSetup.pageWidthDots = 1000;
        Doc().PageSetup.pageHeightDots = 800;
        Doc().DesignPageSize = {1000, 800};
    }

    // A tool armed and its new object made at the press, as the press does.
    template <typename T>
    T* Press(int tool, T* object, POINT at)
    {
        view_.toolMode = tool;
        view_.editMode = EditMode::ToolArmed;
        // A move or release acts on the armed tool only with this whole set in place: the tool,
        // the mode to go back to, the tracked object, the capture and the last point.
        view_.mouseTracking.previousEditMode = EditMode::Selection;
        view_.trackedObject = object;
        view_.mouseTracking.mouseCaptured = true;
        view_.mouseTracking.lastTrackPoint = at;
        return object;
    }

    // Sends the moves in order and then the release, with no key flags. The release point is given
    // separately because a release may land elsewhere than the last move.
    void Drag(std::initializer_list<POINT> moves, POINT release)
    {
        for (const POINT p : moves)
            view_.mouseTracking.OnMouseMove(dc_, 0, p);
        view_.mouseTracking.OnLButtonUp(dc_, 0, release);
    }

    // Declared before dc_, which is built from it; members are initialised in the order of
    // declaration.
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    CDravikView view_;
};

// The pointer ends up and left of the press, so the dragged corner passes the fixed one. The
// release must swap the edges: left 200 and right 300 give a width of 100, top 150 and bottom 300
// a height of 150. The stored measurements are checked as well as the dots, since both must agree.
TEST_F(ViewMouseSession, BoxDrawnUpAndLeftIsOrderedOnRelease)
{
    CFormBox* box = Doc().AddNewBox(0);
    box->objectRect = {300, 300, 300, 300};
    Press(1, box, {300, 300});
    Drag({{320, 310}, {250, 280}, {200, 150}}, {200, 150});
    const RECT& r = box->objectRect;
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box->width), 100);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box->height), 150);
    EXPECT_EQ(view_.selectedObject, box);
    EXPECT_EQ(view_.selectedKind, KindBox);
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
}

// A pull of about three dots counts as no shape. The release removes the new object from the
// document, so the local pointer must not be used after Drag; the lists are asked instead.
TEST_F(ViewMouseSession, DegenerateNewShapesAreRemovedAndTheToolReturnsToSelection)
{
    {
        CFormBox* box = Doc().AddNewBox(0);
        box->objectRect = {300, 300, 300, 300};
        Press(1, box, {300, 300});
        Drag({{303, 303}}, {303, 303});
        EXPECT_TRUE(Doc().ListOf<CFormBox>().IsEmpty());
    }
    // Nothing was drawn, yet the tool is given up and the mode from before the press comes back.
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    {
        CFormCircle* circle = Doc().AddNewCircle(0);
        circle->centreXDots = 400;
        circle->centreYDots = 400;
        circle->radiusDots = 0;
        Press(2, circle, {400, 400});
        Drag({{403, 402}}, {403, 402});
        EXPECT_TRUE(Doc().ListOf<CFormCircle>().IsEmpty());
    }
    {
        CFormLine* line = Doc().AddNewLine(0);
        line->startXDots = line->endXDots = 100;
        line->startYDots = line->endYDots = 100;
        Press(0, line, {100, 100});
        Drag({{102, 103}}, {102, 103});
        EXPECT_TRUE(Doc().ListOf<CFormLine>().IsEmpty());
    }
    EXPECT_EQ(view_.trackedObject, nullptr);
}

// The last point lies 150 dots across and 150 down from the start, an exact tie. The tie goes to
// vertical although the line began as horizontal: the end's x returns to 100 and its y stays at
// 250. The first move, 100 across and 50 down, has no say in the result.
TEST_F(ViewMouseSession, NewLineAtFortyFiveDegreesBecomesVertical)
{
    CFormLine* line = Doc().AddNewLine(0);
    line->orientation = CFormLine::Horizontal;
    line->startXDots = line->endXDots = 100;
    line->startYDots = line->endYDots = 100;
    line->x1 = value_unit::Resolved(100000, UnitInch);
    line->y1 = value_unit::Resolved(100000, UnitInch);
    Press(0, line, {100, 100});
    Drag({{200, 150}, {250, 250}}, {250, 250});
    ASSERT_FALSE(Doc().ListOf<CFormLine>().IsEmpty());
    EXPECT_EQ(line->endXDots, 100);
    EXPECT_EQ(line->endYDots, 250);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), line->x2), 100);
}

// A press on a selected object may be a mere click, so the box stays put until the pointer has
// gone far enough from the press point.
TEST_F(ViewMouseSession, MoveDragStartsOnlyTenUnitsFromThePress)
{
    CFormBox* box = Doc().AddNewBox(0);
    box->objectRect = {100, 100, 200, 200};
    view_.selectedObject = view_.trackedObject = box;
    view_.selectedKind = KindBox;
    view_.editMode = EditMode::MoveDrag;
    view_.mouseTracking.previousEditMode = EditMode::Selection;
    view_.mouseTracking.mouseCaptured = true;
    // Holds the move back until the distance from pressPoint is reached.
    view_.mouseTracking.dragPending = true;
    view_.mouseTracking.pressPoint = {150, 150};
    view_.mouseTracking.lastTrackPoint = {150, 150};
    // Cleared so that the check after the release shows the move itself marking the form.
    Doc().SetModifiedFlag(false);

    view_.mouseTracking.OnMouseMove(dc_, 0, {150, 150});
    // Six across and five down are still within the threshold of 10, so the box keeps its left
    // side at 100.
    view_.mouseTracking.OnMouseMove(dc_, 0, {156, 155});
    EXPECT_EQ(box->objectRect.left, 100) << "moved before the pointer left the press point by 10";
    // Now the pointer is 20 dots to the right. The box catches up with the whole distance from the
    // press, the held back part included: 100 + 20 = 120.
    view_.mouseTracking.OnMouseMove(dc_, 0, {170, 150});
    EXPECT_EQ(box->objectRect.left, 120);
    // The release point is 5 further right, but the box stays where the last move put it. The
    // release turns that place into the stored x.
    view_.mouseTracking.OnLButtonUp(dc_, 0, {175, 160});
    EXPECT_EQ(box->objectRect.left, 120);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), box->x), 120);
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
}

// The attachment to a box fixes the text's place. The drag is allowed to run, and the release then
// reports message 8091 and puts the text back.
TEST_F(ViewMouseSession, MovingATextAttachedToABoxIsRefused)
{
    CFormText* text = Doc().AddNewText(0);
    text->attachment.kind = KindBox;
    text->placedRect = {100, 100, 200, 140};
    view_.selectedObject = view_.trackedObject = text;
    view_.selectedKind = KindText;
    view_.editMode = EditMode::MoveDrag;
    view_.mouseTracking.previousEditMode = EditMode::Selection;
    view_.mouseTracking.mouseCaptured = true;
    view_.mouseTracking.lastTrackPoint = {150, 120};
    // Must be taken before the drag, because the release restores the text from it and the last
    // check compares with it.
    Doc().Working.Of<CFormText>() = std::make_unique<CFormText>(*text);  // the copy the press keeps
    Drag({{200, 120}}, {200, 120});
    const std::vector<uint32_t> shown = ShownIds();
    EXPECT_NE(std::find(shown.begin(), shown.end(), 8091u), shown.end());
    EXPECT_EQ(view_.editMode, EditMode::Selection);
    EXPECT_EQ(text->x.value, Doc().Working.Of<CFormText>()->x.value) << "the text stayed where it was moved";
}

// A click without a pull leaves a rectangle of no size, so the release has to supply one. With the
// current font size at 1200 the area becomes 45 dots wide and 60 high.
TEST_F(ViewMouseSession, ClickedConditionalTextAreaTakesItsSizeFromTheFont)
{
    GetWorkspace()->m_CurrentFontSize = 1200;
    CFormDataBox* box = Doc().AddNewDataBox(0);
    box->placedRect = {300, 200, 300, 200};
    Press(9, box, {300, 200});
    // The new area's rule dialog opens; it is sized by then.
    platform::HeadlessUiHost dialogs;
    platform::UiSession session(dialogs);
    // Both dialogs open inside the release call, so their answers have to be set up before it.
    // Each is cancelled.
    dialogs.OnDialog(CDataAddCond::kTemplateConditions, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    // These checks run while the dialog is open. They show that the size is stored, the tool put
    // away and the capture let go before the user is asked for a rule.
    dialogs.OnDialog(CRuleBasedText::IDD, [&](platform::DialogDriver& d) {
        EXPECT_EQ(ResolveValueUnitDots(Doc(), box->boxHeight), 60);
        EXPECT_EQ(ResolveValueUnitDots(Doc(), box->boxWidth), 45);
        EXPECT_EQ(view_.toolMode, KindNone);
        EXPECT_FALSE(view_.mouseTracking.mouseCaptured);
        d.Click(IDCANCEL);
    });
    view_.mouseTracking.OnLButtonUp(dc_, 0, {300, 200});
    // No step left over means that both dialogs really opened; otherwise the checks inside them
    // would have been skipped without a failure.
    EXPECT_EQ(dialogs.PendingSteps(), 0u);
}

// A clicked text gets one default column whose width depends on whether the page lies on its side:
// turns 0 and 2 give 2700 dots, turns 1 and 3 give 1950.
TEST_F(ViewMouseSession, ClickedTextGetsTheDefaultColumnWidthForThePageTurn)
{
    struct Case {
        uint32_t turn;
        int width;
    };
    for (const Case c : {Case{0, 2700}, Case{1, 1950}, Case{2, 2700}, Case{3, 1950}}) {
        Doc().PageSetup.SetOrientation(c.turn);
        CFormText* text = Doc().AddNewText(0);
        text->placedRect = {300, 200, 300, 200};
        Press(5, text, {300, 200});
        view_.mouseTracking.OnLButtonUp(dc_, 0, {300, 200});
        // Asserted before the widths are read, since a text need not have any columns.
        ASSERT_TRUE(text->columns) << "turn " << c.turn;
        ASSERT_FALSE(text->columns->widths.IsEmpty());
        EXPECT_EQ(ResolveValueUnitDots(Doc(), text->columns->widths[0]), c.width) << "turn " << c.turn;
        EXPECT_EQ(view_.selectedObject, text);
        EXPECT_EQ(view_.toolMode, KindNone);
    }
}

// A text pulled 200 dots wide but 2 high is too flat to hold anything, yet it is removed only
// after a question, unlike a flat box or line.
TEST_F(ViewMouseSession, ATextDraggedFlatGoesOnlyWhenTheUserAgrees)
{
    platform::HeadlessUiHost dialogs;
    platform::UiSession session(dialogs);
    // The answers are used in this order and must match the loop below, which expects the text to
    // stay first and to go second.
    dialogs.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    for (const bool agree : {false, true}) {
        CFormText* text = Doc().AddNewText(0);
        text->placedRect = {300, 200, 300, 200};
        Press(5, text, {300, 200});
        Drag({{400, 201}, {500, 202}}, {500, 202});
        // After a Yes the text is gone from the document, so the pointer is only compared here and
        // never followed.
        EXPECT_EQ(Doc().ListOf<CFormText>().Contains(text), !agree) << agree;
        EXPECT_EQ(view_.toolMode, KindNone);
        EXPECT_EQ(view_.selectedObject, agree ? nullptr : text);
    }
    ASSERT_EQ(dialogs.MessageBoxes().size(), 2u);
    EXPECT_EQ(dialogs.MessageBoxes()[0].request.text, u"Text is drawn off of drawing area. Should this be removed?");

    // A plain click is no flat frame: nothing is asked.
    CFormText* clicked = Doc().AddNewText(0);
    clicked->placedRect = {300, 400, 300, 400};
    Press(5, clicked, {300, 400});
    // The release is 2 dots off in both directions and still counts as a click. The question count
    // stays at 2 and the text is kept and selected.
    view_.mouseTracking.OnLButtonUp(dc_, 0, {302, 402});
    EXPECT_EQ(dialogs.MessageBoxes().size(), 2u);
    EXPECT_EQ(view_.selectedObject, clicked);
}

// While a path is drawn, a segment follows the pointer. It is drawn in a mode where a second
// drawing of the same segment wipes out the first, so the number of drawings tells whether one is
// still on screen.
TEST_F(ViewMouseSession, PathGoesOnAfterEachClickAndItsRubberSegmentIsErased)
{
    CFormPath* path = Doc().AddNewPath(0);
    // Two vertices are put in by hand, as if two presses had been made; the stored values are a
    // thousand times the dots.
    for (const POINT p : {POINT{100, 100}, POINT{300, 100}}) {
        path_point point;
        point.x = value_unit::Resolved(p.x * 1000, UnitInch);
        point.y = value_unit::Resolved(p.y * 1000, UnitInch);
        path->points.push_back(point);
    }
    Press(3, path, {});
    view_.mouseTracking.pathInProgress = true;
    view_.mouseTracking.OnMouseMove(dc_, 0, {320, 200});
    view_.mouseTracking.OnMouseMove(dc_, 0, {340, 250});
    // The segments went on and off in the not-xor mix before the path was drawn.
    int segments = 0;
    for (const platform::DrawCall& call : surface_->Calls())
        segments += call.rop2 == R2_NOTXORPEN ? 1 : 0;
    // The first move draws one segment. The second draws that one again to erase it and then draws
    // its own: 1 + 2 = 3, with one segment left showing.
    EXPECT_EQ(segments, 3);
    view_.mouseTracking.OnLButtonUp(dc_, 0, {340, 250});
    segments = 0;
    // The recorded calls run from the start of the test, so the three from the moves are counted
    // again. The release must add an odd number, such as the one erasing call, to reach an even
    // total.
    for (const platform::DrawCall& call : surface_->Calls())
        segments += call.rop2 == R2_NOTXORPEN && call.kind == platform::DrawKind::Polyline ? 1 : 0;
    EXPECT_EQ(segments % 2, 0) << "a rubber segment left on screen";
    // Unlike the other tools, a path keeps the capture after the release, for it waits for the
    // next vertex.
    EXPECT_TRUE(view_.mouseTracking.mouseCaptured) << "the path goes on";
    EXPECT_EQ(Doc().ListOf<CFormPath>().GetCount(), 1);
}

// The release has to fill the position, size, name and colour controls for the new selection.
TEST_F(ViewMouseSession, ADrawnBoxShowsItsPositionSizeAndColoursOnTheRibbon)
{
    // The controls have to exist before the drag, and they start empty, so whatever they show
    // afterwards was written by it.
    for (const UINT id : {32736u, 32737u, 32738u, 32739u, 33507u})
        window_.m_Ribbon.editBoxes.push_back({id, {}});
    window_.m_Ribbon.colorButtons.push_back({33126, std::nullopt, 0});
    CFormBox* box = Doc().AddNewBox(0);
    box->objectRect = {300, 300, 300, 300};
    Press(1, box, {300, 300});
    Drag({{380, 340}, {450, 400}}, {450, 400});
    const uint32_t unit = frame_.m_Preferences.FormUnit();
    EXPECT_EQ(window_.GetRibbonEditText(32736), FormatMeasurement(Doc(), 300'000, unit, 0, false, false));
    EXPECT_EQ(window_.GetRibbonEditText(32737), FormatMeasurement(Doc(), 300'000, unit, 1, false, false));
    // The box runs from 300 to 450 across and from 300 to 400 down, so the size shown is 150 by
    // 100 dots, in thousandths.
    EXPECT_EQ(window_.GetRibbonEditText(32738), FormatMeasurement(Doc(), 150'000, unit, 0, false, false));
    EXPECT_EQ(window_.GetRibbonEditText(32739), FormatMeasurement(Doc(), 100'000, unit, 1, false, false));
    EXPECT_EQ(window_.GetRibbonEditText(33507), u"Box");
    EXPECT_TRUE(view_.statusUpdates.widthShown);
    EXPECT_TRUE(view_.statusUpdates.heightShown);
    EXPECT_TRUE(window_.m_Ribbon.FindColorButton(33126)->colour.has_value());
}

// A marquee with several objects inside makes them the group; with a single one it selects that
// object itself and leaves the group empty.
TEST_F(ViewMouseSession, AMarqueeSelectsTheGroupInsideItOrTheOneObjectAlone)
{
    const auto addBox = [&](int left, int top) {
        CFormBox* box = Doc().AddNewBox(0);
        box->objectRect = box->displayRect = {left, top, left + 50, top + 50};
        return box;
    };
    addBox(100, 100);
    CFormBox* second = addBox(200, 100);
    view_.viewPlanes = 0x57;
    CFormGroup* group = Doc().GetFormGroup();
    group->framedArea = {80, 80, 80, 80};
    Press(13, group, {80, 80});
    // The frame grows from 80, 80 to 300, 200 and holds both boxes, which span 100 to 150 and 200
    // to 250 across.
    Drag({{200, 200}, {300, 200}}, {300, 200});
    EXPECT_EQ(Doc().GroupMembers[0].GetSize(), 2);
    EXPECT_EQ(view_.selectedObject, group);
    EXPECT_EQ(view_.editMode, EditMode::Selection);

    // The first group is emptied beforehand, so that the empty member list below speaks for the
    // second marquee.
    view_.selection.ClearGroupSelection(dc_, Doc(), true);
    // Starting at 180 leaves the first box outside, so just the second one is caught.
    group->framedArea = {180, 80, 180, 80};
    Press(13, group, {180, 80});
    Drag({{300, 200}}, {300, 200});
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
    EXPECT_EQ(view_.selectedObject, second);
    EXPECT_EQ(view_.selectedKind, KindBox);
}

// The colour chosen last is held by the view, and the finished line must take it over. The pull of
// 200 dots keeps the line from being removed as too short.
TEST_F(ViewMouseSession, ANewLineTakesTheBorderColourLastChosen)
{
    view_.selectionFormat.lastBorderColour = RGB(200, 0, 0);
    CFormLine* line = Doc().AddNewLine(0);
    line->startXDots = line->endXDots = 100;
    line->startYDots = line->endYDots = 100;
    Press(0, line, {100, 100});
    Drag({{300, 100}}, {300, 100});
    ASSERT_EQ(Doc().ListOf<CFormLine>().GetCount(), 1);
    EXPECT_EQ(GetDocColorValue(Doc(), line->colour, false), RGB(200, 0, 0));
}

}  // namespace

namespace {

// The first move after a form's data changed shows its data: line data in
// the data view, other data in the pane while a data file is in force and
// no second data-file name stands for it.
TEST_F(ViewMouseSession, TheFirstMoveAfterADataChangeShowsTheFormsData)
{
    // The document must know the view for this test. The link is undone at the end, because view_
    // is destroyed before the base part of the fixture.
    Doc().SetFirstView(&view_);
    struct Case {
        bool lineData;
        const char16_t* dataFile;
        const char16_t* secondName;
        bool dataView, paneShown;
    };
    // Line data opens the data view even without a file name. Otherwise the pane needs a file name
    // that is not empty, does not stand for missing data as "NO DATA:5" does, and has no second
    // name beside it.
    const Case cases[] = {
        {true, u"", u"", true, false},
        {false, u"people.csv", u"", false, true},
        {false, u"NO DATA:5", u"", false, false},
        {false, u"people.csv", u"other.csv", false, false},
        {false, u"", u"", false, false},
    };
    for (const Case& c : cases) {
        SetLineData(Doc().DataState, c.lineData);
        Doc().DataState.dataFileName = c.dataFile;
        Doc().DesignItems.secondDataFileName = c.secondName;
        // Both are hidden at the start of each round, so that nothing shown in the round before
        // passes for a result of this one.
        window_.m_DataViewShown = false;
        window_.m_DataPane.visible = false;
        view_.mouseTracking.dataRefreshPending = true;
        view_.mouseTracking.OnMouseMove(dc_, 0, {100, 100});
        EXPECT_FALSE(view_.mouseTracking.dataRefreshPending);
        EXPECT_EQ(window_.m_DataViewShown, c.dataView) << c.lineData << platform::Utf16ToUtf8(c.dataFile);
        EXPECT_EQ(window_.m_DataPane.visible, c.paneShown) << c.lineData << platform::Utf16ToUtf8(c.dataFile);
        // Only the first move asks.
        window_.m_DataViewShown = false;
        window_.m_DataPane.visible = false;
        // The pointer goes to a different place, so this is a genuine second move, and still
        // nothing is shown again.
        view_.mouseTracking.OnMouseMove(dc_, 0, {110, 100});
        EXPECT_FALSE(window_.m_DataViewShown || window_.m_DataPane.visible);
    }
    SetLineData(Doc().DataState, false);
    Doc().DataState.dataFileName.clear();
    Doc().SetFirstView(nullptr);
}

}  // namespace
