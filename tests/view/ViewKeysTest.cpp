// The design view's keys: the keyboard step, arrow keys that nudge or
// resize the selection and the group, the drag lock, and Escape.

#include <gtest/gtest.h>

#include "app/CMainFrame.h"

#include "model/MeasurementTexts.h"

#include "model/MeasurementValues.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/TextParagraphRecords.h"
#include "model/UpdateTextObjectMetrics.h"
#include "platform/ui/Messages.h"
#include "model/ApplyTextTabStops.h"
#include "view/ViewKeyMove.h"
#include "view/ViewKeys.h"
#include "view/ViewMouseFixture.h"
#include "workspace/Workspace.h"

namespace {

// Sends key messages to the view, or calls its keyboard handler directly, and reads back the
// rectangles, the stored measurements, the group and the view's selection. Stored measurements are
// in thousandths of a dot. The fixture sets a grid cell of 100000 and snap mode 1, which makes one
// step 25 dots, and the expected positions build on that number. Ctrl and Shift are pressed as
// keys of their own before the arrow they modify. Where a step may ask the user, the answer is
// queued in host_ before the key is sent.
constexpr UINT kRightKey = 39;
constexpr UINT kLeftKey = 37;
constexpr UINT kDownKey = 40;
constexpr UINT kShiftKey = 16;
constexpr UINT kCtrlKey = 17;
constexpr UINT kEscape = 27;

class ViewKeys : public ViewMouseFixture {
protected:
    // The snap mode lives in the workspace's preferences and not in the document, so it is set for
    // each test, whatever mode was there before; one test below switches it to 0.
    ViewKeys()
    {
        Doc().GridCellWidth = 100000;
        Doc().GridCellHeight = 100000;
        SetKeyboardSnap(1);
    }

    static void SetKeyboardSnap(uint32_t mode)
    {
        uint32_t& word = GetWorkspace()->m_Preferences.OptionWords[0];
        // The mode fills bits 4 and 5. Both are cleared first, so that going from 3 to 1 leaves no
        // old bit behind, and the other options in the word are kept. A mode above 3 would spill
        // into bit 6.
        word = (word & ~(3u << 4)) | (mode << 4);
    }
    // Writes the selection straight into the view without a mouse press. Kind and object have to
    // agree, since the kind tells how the object is read.
    void Select(int kind, CObject* object)
    {
        view_.selectedKind = kind;
        view_.selectedObject = object;
        view_.editMode = EditMode::Selection;
    }
    // Goes through the view's message handling, unlike the tests that call view_.keyboard
    // directly, so held keys and modifiers take effect.
    void KeyDown(UINT key, UINT repeat = 1) { view_.SendMessage(WM_KEYDOWN, key, repeat); }
    void KeyUp(UINT key) { view_.SendMessage(WM_KEYUP, key, 0); }
    // Gives whole dots for a stored measurement, 125000 being 125. It serves for widths and
    // vertical positions as well as for x.
    int32_t X(const value_unit& v) { return ResolveValueUnitDots(Doc(), v); }
};

TEST(ViewKeyPlacement, DeletingAVirtualPageTakesAColumnOrRowWhileAboveTwo)
{
    using R = GridPlacementRemoval;
    struct Case {
        int columns, rows, page;
        bool downColumns;
        R removed;
    };
    // Pages count from 0, along the rows or down the columns. On 2 by 3 along the rows, page 3 is
    // the second cell of the second row: it would cost a column, but with 2 columns left a row
    // goes instead.
    const Case cases[] = {
        {2, 3, 1, false, R::Row},      // first row, only 2 columns: a row goes
        {2, 2, 1, false, R::Nothing},  // then neither count may drop
        {2, 2, 2, false, R::Nothing},  // first column, 2 rows
        {2, 2, 0, false, R::Nothing},
        {3, 3, 0, false, R::Column},   // top-left along rows: first row
        {3, 3, 0, true, R::Row},       // top-left down columns: first column
        {3, 3, 3, false, R::Row},      // first column
        {3, 3, 4, false, R::Column},   // any other page, along rows
        {3, 3, 4, true, R::Row},       // any other page, down columns
        {2, 3, 3, false, R::Row},      // falls back to the other count
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualPageRemoval(c.columns, c.rows, c.page, c.downColumns), c.removed)
            << c.columns << "x" << c.rows << " page " << c.page << (c.downColumns ? " down" : " along");
}

TEST(ViewKeyStep, SnapModesTakeTheirShareOfTheGridRoundedToDots)
{
    struct Case {
        int mode;
        int32_t grid;
        int dots;
    };
    // Modes 1, 2 and 3 take a quarter, a half and the whole of the grid. A quarter of 30000 is 7.5
    // dots and rounds up to 8, and 30600 gives 31. A quarter of 1000 is 0.25 and rounds to 0, so
    // this function by itself can return no step.
    const Case cases[] = {{1, 100000, 25}, {2, 100000, 50}, {3, 100000, 100}, {1, 30000, 8},
                          {3, 30600, 31}, {1, 1000, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyboardSnapStepDots(c.mode, c.grid), c.dots) << c.mode << " " << c.grid;
}

TEST_F(ViewKeys, StepHonoursTheRepeatCountTheOmrGridAndNeverFallsToZero)
{
    // A repeat count of 3 gives 3 times 25, while a count of 0 is treated as one press and still
    // gives 25.
    EXPECT_EQ(view_.keyboard.GetKeyboardStep(Doc(), 3).cx, 75);
    EXPECT_EQ(view_.keyboard.GetKeyboardStep(Doc(), 0).cy, 25);
    // An OMR field steps by 100 where other kinds step by 25 under the same settings, so the kind
    // is set back before the next case.
    view_.selectedKind = KindOmr;
    EXPECT_EQ(view_.keyboard.GetKeyboardStep(Doc(), 1).cx, 100);
    view_.selectedKind = KindBox;
    SetKeyboardSnap(0);
    // With snapping off and the view enlarged eight times the step is held at 1 in both
    // directions; at 0 an arrow key would do nothing.
    view_.zoomScroll.SetZoomFactor(8.0);
    EXPECT_EQ(view_.keyboard.GetKeyboardStep(Doc(), 1).cx, 1);
    EXPECT_EQ(view_.keyboard.GetKeyboardStep(Doc(), 1).cy, 1);
}

TEST_F(ViewKeys, HeldPlainArrowMovesOnceWhileShiftArrowRepeats)
{
    CFormBox* box = AddBox(100, 100, 200, 100);
    Select(KindBox, box);
    // Two presses without a release between them count as one, so the box goes from 100 to 125 and
    // not to 150.
    KeyDown(kRightKey);
    KeyDown(kRightKey);
    EXPECT_EQ(box->objectRect.left, 125);
    // The rectangle in dots and the stored measurement are separate fields, and a move has to
    // change both.
    EXPECT_EQ(X(box->x), 125);
    KeyUp(kRightKey);
    EXPECT_FALSE(view_.mouseTracking.horizontalArrowDown);
    // With Shift held both presses count: 125 plus 2 times 25 is 175. The right edge at 375 shows
    // that the width of 200 is kept.
    KeyDown(kShiftKey);
    KeyDown(kRightKey);
    KeyDown(kRightKey);
    EXPECT_EQ(box->objectRect.left, 175);
    EXPECT_EQ(box->objectRect.right, 375);
}

TEST_F(ViewKeys, LockedObjectStaysForArrowsAndNudges)
{
    CFormBox* box = AddBox(100, 100, 200, 100);
    box->locked = 1;
    Select(KindBox, box);
    KeyDown(kRightKey);
    // The nudge command does not come in through a key message, so the lock has to hold on this
    // path too.
    view_.keyboard.OnNudgeRight();
    EXPECT_EQ(box->objectRect.left, 100);
}

TEST_F(ViewKeys, ArrowDuringAMoveDragLocksTheAxisUntilReleased)
{
    CFormBox* box = AddBox(100, 100, 200, 100);
    Select(KindBox, box);
    // During a drag the mouse moves the object, so the arrow leaves the box at 100 and just
    // records the held axis. The release has to clear both flags, or the axis would stay locked.
    view_.editMode = EditMode::MoveDrag;
    KeyDown(kLeftKey);
    EXPECT_TRUE(view_.mouseTracking.arrowHeld);
    EXPECT_TRUE(view_.mouseTracking.horizontalArrowDown);
    EXPECT_FALSE(view_.mouseTracking.verticalArrowDown);
    EXPECT_EQ(box->objectRect.left, 100);
    KeyUp(kLeftKey);
    EXPECT_FALSE(view_.mouseTracking.arrowHeld);
    EXPECT_FALSE(view_.mouseTracking.horizontalArrowDown);
}

TEST_F(ViewKeys, CtrlArrowResizesTurnedWithTheDesign)
{
    CFormBox* box = AddBox(100, 100, 200, 100);
    Select(KindBox, box);
    KeyDown(kCtrlKey);
    // Ctrl is not released in this test, so the later arrow resizes as well. Here the right edge
    // goes from 300 to 325 and the width from 200 to 225.
    KeyDown(kRightKey);
    EXPECT_EQ(box->objectRect.right, 325);
    EXPECT_EQ(X(box->width), 225);
    // The turned design swaps the axis on which the arrow acts: the bottom edge grows from 200 to
    // 225 and the right edge stays where it was.
    view_.designRotation = 1;
    KeyDown(kLeftKey);  // acts as Down on a design turned clockwise
    EXPECT_EQ(box->objectRect.bottom, 225);
    EXPECT_EQ(box->objectRect.right, 325);
}

TEST_F(ViewKeys, ShrinkingARoundedBoxCutsItsRadiusToHalfTheSmallerSide)
{
    CFormBox* box = AddBox(100, 100, 100, 100);
    box->cornerMask = 15;
    box->radius = 45;
    Select(KindBox, box);
    // One step takes the width from 100 to 75, now the smaller side. Half of it is 37 in whole
    // dots, less than the radius of 45, so the radius is cut to 37.
    view_.keyboard.ResizeObjectByKey(Doc(), kLeftKey, KindBox, box, 1);
    EXPECT_EQ(box->objectRect.right, 175);
    EXPECT_EQ(box->radius, 37);
}

TEST_F(ViewKeys, ImageIsNotShrunkPastItsLeftEdge)
{
    CFormImage* image = Doc().AddNewImage(0);
    // The image is 20 dots wide and a step is 25, so shrinking would put the right edge at 95,
    // left of the left edge at 100. The step is refused as a whole, and the scale keeps its value
    // too.
    image->objectRect = {100, 100, 120, 150};
    image->xPos = ::At(100000);
    image->yPos = ::At(100000);
    Select(KindImage, image);
    view_.keyboard.ResizeObjectByKey(Doc(), kLeftKey, KindImage, image, 1);
    EXPECT_EQ(image->objectRect.right, 120);
    EXPECT_EQ(image->xScale, 1000);
}

TEST_F(ViewKeys, GroupMovesEveryUnlockedMemberAndEscapeClearsItOnly)
{
    CFormBox* a = AddBox(100, 100, 50, 50);
    CFormBox* b = AddBox(300, 100, 50, 50);
    b->locked = 1;
    Doc().GroupMembers[0].Add({a, KindBox});
    Doc().GroupMembers[0].Add({b, KindBox});
    view_.editMode = EditMode::Selection;
    // No single object is selected, so the arrow acts on the group: the first box goes down from
    // 100 to 125 and the locked one stays.
    KeyDown(kDownKey);
    EXPECT_EQ(a->objectRect.top, 125);
    EXPECT_EQ(b->objectRect.top, 100);
    // Escape empties the group but leaves the objects in the document, and the move made before it
    // is not taken back.
    KeyDown(kEscape);
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
    EXPECT_EQ(Doc().ListOf<CFormBox>().Objects().size(), 2u);
    EXPECT_EQ(a->objectRect.top, 125);
    EXPECT_EQ(view_.selectedKind, KindNone);
}

TEST_F(ViewKeys, MovedBoxStopsAtThePageEdgeAndCarriesItsRepeats)
{
    CFormBox* box = AddBox(10, 100, 50, 50);
    box->repeats.mode = RepeatExact;
    box->repeats.xs.Add(::At(200000));
    Select(KindBox, box);
    // A full step would put the box at -15, so it stops at the page edge. The exact place is left
    // open between 0 and 9, while the repeat still moves the whole 25 dots, from 200 to 175.
    view_.keyboard.MoveObjectByKey(Doc(), kLeftKey, KindBox, box, 1);
    EXPECT_GE(box->objectRect.left, 0);
    EXPECT_LT(box->objectRect.left, 10);
    EXPECT_EQ(box->objectRect.right - box->objectRect.left, 50);
    EXPECT_EQ(X(box->repeats.xs[0]), 175);
}

// A tied text has the place its own position code gives it; a text tied
// to nothing has none.
TEST_F(ViewKeys, ATiedTextHasAContainerPositionByItsOwnCode)
{
    // The same code 2 gives no position with frameKind 0 and gives one with frameKind 1, so both
    // fields count. One text serves for the whole table, which is why each row sets both.
    struct Case {
        int frameKind, code;
        bool has;
    } const cases[] = {{0, 2, false}, {1, 2, true}, {1, 9, false}, {2, 4, true}};
    CFormText* text = Doc().AddNewText(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameKind << "/" << c.code);
        text->frameKind = c.frameKind;
        text->value79 = c.code;
        EXPECT_EQ(HasContainerPosition(KindText, EditMode::ToolArmed, text, Doc()), c.has);
    }
}

TEST_F(ViewKeys, AMovedDataBoxCarriesItsRepeatPositions)
{
    CFormDataBox* data = Doc().AddNewDataBox(0);
    data->measuredWidth = 200;
    data->measuredHeight = 50;
    data->x = ::At(300000);
    data->y = ::At(100000);
    data->CalcBounds(Doc());
    data->repeatMode = CFormDataBox::RepeatPositionsXY;
    data->positionsAcross.Add(::At(600000));
    data->positionsDown.Add(::At(400000));
    Select(KindDataBox, data);
    view_.keyboard.MoveObjectByKey(Doc(), kLeftKey, KindDataBox, data, 1);
    // The distance is measured instead of assumed, because the repeat across has to shift by just
    // what the data box itself moved.
    const int moved = 300 - X(data->x);
    // Without a real move the checks below would pass even if the repeats were ignored.
    ASSERT_GT(moved, 0);
    EXPECT_EQ(X(data->positionsAcross[0]), 600 - moved);
    EXPECT_EQ(X(data->positionsDown[0]), 400) << "a move across leaves the rows";
}

}  // namespace

namespace {

TEST_F(ViewKeys, BoxFlattenedByTheKeysBecomesTheSelectedLine)
{
    CFormBox* box = AddBox(100, 100, 100, 22);
    Select(KindBox, box);
    // The height is 22, so taking off 25 leaves nothing of the box. It is replaced by a line, and
    // the selection has to pass to that line because the box has left the document.
    view_.keyboard.ResizeObjectByKey(Doc(), 38, KindBox, box, 1);  // Up: 25 dots off the height
    EXPECT_TRUE(Doc().ListOf<CFormBox>().IsEmpty());
    ASSERT_EQ(Doc().ListOf<CFormLine>().Objects().size(), 1u);
    EXPECT_EQ(view_.selectedKind, KindLine);
    EXPECT_EQ(view_.selectedObject, Doc().ListOf<CFormLine>().Objects()[0]);
}

TEST_F(ViewKeys, ShrunkenCirclesGoOnlyWhenTheUserAgreesAskedOncePerStep)
{
    CFormCircle* a = AddCircle(200, 200, 20);
    CFormCircle* b = AddCircle(400, 200, 20);
    Doc().GroupMembers[0].Add({a, KindCircle});
    Doc().GroupMembers[0].Add({b, KindCircle});
    view_.editMode = EditMode::Selection;
    // One answer is queued for two circles, since the question comes once for the step and not
    // once for each circle.
    host_.answers.push_back({IDNO, false, false});
    view_.keyboard.ResizeGroupByKey(Doc(), kLeftKey, 2, 1);
    EXPECT_EQ(host_.shown.size(), 1u);
    // After No both circles stay in the document, and the radius of 20 less 25 is kept as -5.
    EXPECT_EQ(Doc().ListOf<CFormCircle>().Objects().size(), 2u);
    EXPECT_EQ(a->radiusDots, -5);

    // The group is emptied first so that the key acts on the single selected circle.
    Doc().GroupMembers[0].RemoveAll();
    CFormCircle* c = AddCircle(600, 200, 20);
    Select(KindCircle, c);
    host_.answers.push_back({IDYES, false, false});
    KeyDown(kCtrlKey);
    KeyDown(kLeftKey);
    // The count runs on from the first half, so 2 means one more question. Of three circles two
    // are left, and the deleted one is no longer selected.
    EXPECT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(Doc().ListOf<CFormCircle>().Objects().size(), 2u);
    EXPECT_FALSE(view_.keyboard.HasSelection());
}

// Whatever route deletes an object, the view lets go of it: a group member
// that was also the view's selection, shrunk away by the keys, is not
// reached by the next press.
TEST_F(ViewKeys, AnObjectTheDocumentDeletesLeavesNoPointerInTheView)
{
    // Links the view to the document, so that the document can tell it about deleted objects. The
    // link is undone at the end of the test.
    Doc().SetFirstView(&view_);
    CFormCircle* a = AddCircle(200, 200, 20);
    CFormCircle* b = AddCircle(400, 200, 20);
    Doc().GroupMembers[0].Add({a, KindCircle});
    Doc().GroupMembers[0].Add({b, KindCircle});
    view_.selectedObject = view_.trackedObject = b;  // asked about first
    view_.editMode = EditMode::Selection;
    host_.answers.push_back({IDYES, false, false});
    view_.keyboard.ResizeGroupByKey(Doc(), kLeftKey, 2, 1);
    // The single Yes removes b, which was a group member and was also held by two pointers of the
    // view. Both must be null before the next press.
    ASSERT_EQ(Doc().ListOf<CFormCircle>().Objects(), std::vector<CFormCircle*>{a});
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.trackedObject, nullptr);
    // No check follows this press: it is here to make the view use its pointers again after the
    // deletion.
    RightPress(500, 300);

    CFormCircle* circle = AddCircle(600, 200, 20);
    CFormBox* box = AddBox(100, 300, 50, 50);
    // The container a text is attached to is held apart from the selection, so it has to be let go
    // separately. The two removals below go through the document and not through a view command.
    view_.selection.attachedContainer = circle;
    view_.selection.attachedKind = KindCircle;
    Select(KindBox, box);
    Doc().RemoveCircle(circle);
    Doc().RemoveBox(box, 0);
    EXPECT_EQ(view_.selection.attachedContainer, nullptr);
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
    Press(500, 300);
    Doc().SetFirstView(nullptr);
}

// A group deleted while the view still names the kind of an earlier single
// selection: each member goes as its own kind, and none is read as that kind.
TEST_F(ViewKeys, DeletingAGroupReadsNoMemberAsTheKindOfAnEarlierSelection)
{
    CFormBox* box = AddBox(100, 100, 50, 50);
    CFormCircle* circle = AddCircle(400, 200, 20);
    Doc().GroupMembers[0].Add({box, KindBox});
    Doc().GroupMembers[0].Add({circle, KindCircle});
    // The members were added by hand, so the frame around them is set by hand too: the box begins
    // at 100, 100 and the circle around 400, 200 with radius 20 ends at 420, 220.
    Doc().GroupRect = {100, 100, 420, 220};
    view_.editMode = EditMode::Selection;
    view_.selectedKind = KindText;  // left from a text selected before the group
    view_.objectCommands.OnDelete();
    EXPECT_TRUE(Doc().ListOf<CFormBox>().IsEmpty());
    EXPECT_TRUE(Doc().ListOf<CFormCircle>().IsEmpty());
    EXPECT_TRUE(Doc().GroupMembers[0].IsEmpty());
}

TEST_F(ViewKeys, TextStopsAtTheRightPageEdgeWhileADataBoxGoesOn)
{
    CFormText* text = Doc().AddNewText(0);
    CFormDataBox* data = Doc().AddNewDataBox(0);
    // A data box is a text as well, so both get the same size and place, and what differs
    // afterwards comes from the kind passed to the move.
    for (CFormText* t : {text, static_cast<CFormText*>(data)}) {
        t->measuredWidth = 200;
        t->measuredHeight = 50;
        t->x = ::At(820000);
        t->y = ::At(100000);
        t->CalcBounds(Doc());
    }
    ASSERT_EQ(text->placedRect.right - text->placedRect.left, 200);
    // Three steps of 25 take the data box from 820 to 895, with its right edge past 1050. The text
    // begins with its right edge at 1020, so it has room for one full step and then stops at the
    // edge.
    for (int i = 0; i < 3; ++i) {
        view_.keyboard.MoveObjectByKey(Doc(), kRightKey, KindText, text, 1);
        view_.keyboard.MoveObjectByKey(Doc(), kRightKey, KindDataBox, data, 1);
    }
    EXPECT_LE(text->placedRect.right, 1050);
    EXPECT_GT(X(text->x), 820);
    EXPECT_EQ(X(data->x), 895);
}

TEST_F(ViewKeys, TextOffThePageIsPushedBackOntoIt)
{
    struct Case {
        int x, y;
        int left, top;
    };
    // Wholly off the page: the left edge first, then the top, then the right.
    Doc().PageSetup.pageWidth = ::At(1050000);
    Doc().PageSetup.pageHeight = ::At(600000);
    // One side is corrected per row. In the first, x goes from -300 to 0 and y stays at -20,
    // because the text then reaches onto the page. In the last, 1050 less the width of 200 gives
    // 850.
    const Case cases[] = {{-300, -20, 0, -20}, {100, -100, 100, 0}, {1100, 100, 850, 100}};
    for (const Case& c : cases) {
        CFormText* text = Doc().AddNewText(0);
        text->measuredWidth = 200;
        text->measuredHeight = 50;
        text->x = ::At(c.x * 1000);
        text->y = ::At(c.y * 1000);
        text->CalcBounds(Doc());
        CDC dc;
        view_.OnPrepareDC(dc);
        EXPECT_EQ(view_.keyboard.RecheckTextAfterEdit(text, dc, Doc(), true), 0);
        EXPECT_EQ(X(text->x), c.left) << c.x << "," << c.y;
        EXPECT_EQ(X(text->y), c.top) << c.x << "," << c.y;
        EXPECT_EQ(text->placedRect.left, c.left);
    }
    // The texts are pushed back without a message to the user.
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(ViewKeys, CtrlRightWidensAWrappedTextsColumnAndTheRibbonShowsIt)
{
    // The ribbon needs an edit box with this number before the key is sent, or there is nothing to
    // read the shown width from.
    window_.m_Ribbon.editBoxes.push_back({32762, {}});
    CFormText* text = Doc().AddNewText(0);
    text->columnWidthOn = 1;
    text->columns.emplace().widths.Add(::At(300000));
    text->measuredWidth = 300;
    text->measuredHeight = 50;
    text->x = ::At(100000);
    text->y = ::At(100000);
    text->CalcBounds(Doc());
    view_.selectedKind = KindText;
    view_.selectedObject = text;
    view_.keyboard.ResizeObjectByKey(Doc(), kRightKey, KindText, text, 1);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), text->columns->widths[0]), 325);
    const uint32_t unit = frame_.m_Preferences.FormUnit();
    // The expected string is formatted with the preferred unit, so the check does not depend on
    // which unit that is.
    EXPECT_EQ(window_.GetRibbonEditText(32762), FormatMeasurement(Doc(), 325000, unit, 0, false, false));
    EXPECT_TRUE(view_.statusUpdates.widthShown) << "a wrapped text's width is its column, which the Width box sets";
}

// Texts resized by the keys are laid out again in the measured test font
// (every character 20 dots wide, lines 40 high).
TEST_F(ViewKeys, KeyResizedTextsAreLaidOutAgainInTheirNewFrame)
{
    GiveDocumentMeasuredFont(Doc());
    // Builds a selected text in a column of the given dots. The bounds come last because they are
    // worked out from the size that the metrics step measures.
    const auto wrapped = [this](int32_t column) {
        CFormText* text = Doc().AddNewText(0);
        text_data_record run;
        run.text = u"abcd efgh";
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = 1;
        text->runs.Add(run);
        text->columnWidthOn = 1;
        text->columns.emplace().widths.Add(::At(column * 1000));
        text->x = ::At(100000);
        text->y = ::At(100000);
        ApplyTextTabStops(Doc(), *text, false);
        UpdateTextObjectMetrics(Doc(), *text, false, false);
        text->CalcBounds(Doc());
        view_.selectedKind = KindText;
        view_.selectedObject = text;
        return text;
    };
    // Four steps of 25 dots: the two words now share one line.
    CFormText* wider = wrapped(100);
    ASSERT_EQ(wider->measuredHeight, 80) << "two lines at first";
    // Each word is 80 dots wide and the whole text with its space 180. A column of 100 takes one
    // word to a line; four steps make it 200, which holds both.
    view_.keyboard.ResizeObjectByKey(Doc(), kRightKey, KindText, wider, 4);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), wider->columns->widths[0]), 200);
    EXPECT_EQ(wider->measuredHeight, 40);
    EXPECT_EQ(wider->placedRect.bottom - wider->placedRect.top, 40);

    // A taller frame spreads the two lines over it with fixed spacing.
    CFormText* taller = wrapped(100);
    // Two steps add 50 dots to the height of 80. The 130 are shared by two lines, which gives the
    // spacing of 65.
    view_.keyboard.ResizeObjectByKey(Doc(), kDownKey, KindText, taller, 2);
    EXPECT_EQ(taller->customLineSpacingOn, 1);
    EXPECT_EQ(ResolveValueUnitDots(Doc(), taller->lineSpacing), 65);
    EXPECT_EQ(taller->activeColumnHeight, 130);
}

}  // namespace
