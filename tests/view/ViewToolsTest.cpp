// The drawing tools (arming, toggling, tips, update states) and the
// cursors the design view chooses for what a click would do.

#include <gtest/gtest.h>

#include "conditions/ui/CRuleBasedImage.h"
#include "model/CFormImage.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "model/CFormLine.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "view/ViewCommandIds.h"
#include "view/ViewCursorIds.h"
#include "view/ViewMouseFixture.h"

namespace {

// Shares its name with the view's own ViewTools and hides it inside this namespace, which is why
// the tests write ::ViewTools to reach the tool constants and tips.
class ViewTools : public ViewMouseFixture {
protected:
    // Fails if the view does not handle the command. The assertion returns from Run only, so the
    // calling test carries on.
    void Run(UINT id) { ASSERT_TRUE(view_.OnCmdMsg(id, 0, nullptr)); }
    CCmdUI State(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }
    // Bit 0 of this word hides the instruction tips, and the cutter model is stored from bit 4
    // upwards.
    uint32_t& Word3() { return frame_.m_Preferences.OptionWords[3]; }
    std::string ShownText(size_t i) const { return platform::Utf16ToUtf8(host_.shown.at(i).text); }
};

TEST_F(ViewTools, ShapeToolsToggleButTheTextToolStaysArmed)
{
    Run(ID_LINEDRAW);
    EXPECT_EQ(view_.toolMode, KindLine);
    EXPECT_EQ(view_.editMode, EditMode::ToolArmed);
    Run(ID_LINEDRAW);
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);

    // Two presses in a row: a shape tool would be off again, the text tool is still armed.
    Run(ID_TEXTDRAW);
    Run(ID_TEXTDRAW);
    EXPECT_EQ(view_.toolMode, KindText);
    EXPECT_EQ(view_.editMode, EditMode::ToolArmed);

    Run(ID_BOXDRAW);
    EXPECT_EQ(view_.toolMode, KindBox) << "another tool takes over";
    EXPECT_EQ(State(ID_BOXDRAW).GetCheck(), 1);
    EXPECT_EQ(State(ID_LINEDRAW).GetCheck(), 0);
}

TEST_F(ViewTools, ArmingAToolDropsTheSelection)
{
    CFormBox* box = AddBox(100, 100, 300, 200);
    Press(175, 300);
    ASSERT_EQ(view_.selectedObject, box);
    Run(ID_CIRCLEDRAW);
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
}

TEST_F(ViewTools, TheConditionalImageToolEditsTheRulesOfARuledImageAndElseArmsWithATip)
{
    // The conditional tools need a data source; without one their buttons are disabled.
    Doc().DataState.dataFileName = u"names.csv";
    CFormImage* image = Doc().AddNewImage(0);
    view_.selectedKind = KindImage;
    view_.selectedObject = image;
    // One rule is enough to turn the same command from arming the tool into opening the rules
    // dialog.
    image->conditions.Add(image_condition{});
    EXPECT_TRUE(State(ID_CONDITIONALIMAGE_EDIT).IsEnabled());
    {
        // The rule-based image dialog opens, and is cancelled.
        platform::HeadlessUiHost dialogs;
        // This session receives the dialogs until the block ends, then the fixture's host_ is in
        // charge again. host_.shown must therefore still be empty afterwards, which shows that no
        // tip appeared.
        platform::UiSession session(dialogs);
        bool opened = false;
        dialogs.OnDialog(CRuleBasedImage::IDD, [&](platform::DialogDriver& d) {
            opened = true;
            d.Click(IDCANCEL);
        });
        Run(ID_INSERT_CONDITIONALIMAGE);
        EXPECT_TRUE(opened);
    }
    EXPECT_EQ(view_.toolMode, KindNone) << "the rules are edited instead";
    EXPECT_TRUE(host_.shown.empty());

    // Without rules the edit command is disabled, and the insert command falls back to arming the
    // tool and showing its tip.
    image->conditions.RemoveAll();
    EXPECT_FALSE(State(ID_CONDITIONALIMAGE_EDIT).IsEnabled());
    Run(ID_INSERT_CONDITIONALIMAGE);
    EXPECT_EQ(view_.toolMode, ::ViewTools::kToolConditionalImage);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(host_.shown[0].caption), "Rule Based Object Tip");
    EXPECT_EQ(host_.shown[0].autoCloseMilliseconds, 4000u);
    EXPECT_EQ(State(ID_INSERT_CONDITIONALIMAGE).GetCheck(), 1);

    Run(ID_INSERT_CONDITIONALIMAGE);
    EXPECT_EQ(view_.toolMode, KindNone) << "pressed again it toggles off";

    // The menu's Image Draw arms the same tool and does not toggle it off.
    Run(ID_CONDITIONALIMAGE_DRAW);
    EXPECT_EQ(view_.toolMode, ::ViewTools::kToolConditionalImage);
    Run(ID_CONDITIONALIMAGE_DRAW);
    EXPECT_EQ(view_.toolMode, ::ViewTools::kToolConditionalImage);
}

TEST_F(ViewTools, TipsCancelTheToolHideWhenTickedAndStayAwayWhenHidden)
{
    Doc().DataState.dataFileName = u"names.csv";
    // Queues the reply to the next tip: the button pressed, then whether the tick box is set.
    // Cancelling must disarm the tool and return to Selection.
    host_.answers.push_back({IDCANCEL, false, false});
    Run(ID_CONDITIONALTEXT_NEW);
    EXPECT_EQ(view_.toolMode, KindNone);
    EXPECT_EQ(view_.editMode, EditMode::Selection);

    // The tip is accepted with its box ticked, so the tool is armed and bit 0 of the word is set.
    host_.answers.push_back({IDOK, true, false});
    Run(ID_CONDITIONALTEXT_NEW);
    EXPECT_EQ(view_.toolMode, ::ViewTools::kToolConditionalText);
    EXPECT_TRUE(Word3() & 1) << "User Instructions Hidden";

    // From here on the tip is hidden: the count must not grow, yet the tool is armed just as if
    // the tip had been accepted. The barcode tip likewise returns true.
    const size_t shown = host_.shown.size();
    Run(ID_CONDITIONALTEXT_NEW);
    EXPECT_EQ(view_.toolMode, ::ViewTools::kToolConditionalText);
    EXPECT_EQ(host_.shown.size(), shown);
    EXPECT_TRUE(::ViewTools::ShowBarcodePlacementTip());
}

TEST_F(ViewTools, TheWarningsQuoteTheDistancesOfTheCutterModel)
{
    // Only warning 1 depends on the model here: models 1 and 3 quote 20 mm, models 0 and 2 quote
    // 10 mm.
    struct Case {
        int which;
        uint32_t model;
        const char* piece;
    };
    const Case cases[] = {
        {0, 0, ".98\"/25mm"},          {1, 1, ".79\"/20mm"}, {1, 3, ".79\"/20mm"},
        {1, 2, ".39\"/10mm"},          {1, 0, ".39\"/10mm"}, {7, 0, "Invalid crease placement"},
    };
    for (const Case& c : cases) {
        // Writes the whole word, so model 3 gives 0x30 and the bit that hides the tips is cleared
        // too.
        Word3() = c.model << 4;
        // Leaves only this case's message in the list, which the size check and index 0 rely on.
        host_.shown.clear();
        ::ViewTools::ShowCreasePlacementWarning(c.which);
        ASSERT_EQ(host_.shown.size(), 1u) << c.which;
        EXPECT_NE(ShownText(0).find(c.piece), std::string::npos) << ShownText(0);
        EXPECT_EQ(platform::Utf16ToUtf8(host_.shown[0].caption), "Crease/Perforation message");
        EXPECT_EQ(host_.shown[0].autoCloseMilliseconds, 3000u);
    }
}

TEST_F(ViewTools, ToolButtonsAreDisabledWhileEditingInPlaceOrPlacingCopies)
{
    EXPECT_TRUE(State(ID_LINEDRAW).IsEnabled());
    EXPECT_FALSE(State(ID_INSERT_CONDITIONALTEXT).IsEnabled()) << "no data source";
    EXPECT_EQ(State(ID_SELECT).GetCheck(), 1);
    view_.editingInPlace = true;
    EXPECT_FALSE(State(ID_LINEDRAW).IsEnabled());
    EXPECT_FALSE(State(ID_IMPORT_IMAGE).IsEnabled());
    EXPECT_TRUE(State(ID_SELECT).IsEnabled());
    // Switched off again so that the checks below depend on the placement mode alone.
    view_.editingInPlace = false;
    view_.multiUpPlacementMode = true;
    EXPECT_FALSE(State(ID_TEXTDRAW).IsEnabled());
    EXPECT_FALSE(State(ID_EDIT_SELECTALL).IsEnabled());
}

// --- Cursors

TEST_F(ViewTools, HoverCursorsFollowKindBackgroundAndQuarterTurns)
{
    // The hover calls take different arguments, so each case wraps its call in a lambda; without
    // captures it converts to a plain function pointer.
    struct Case {
        void (*hover)(CDravikView&);
        bool turned;
        int cursor;
    };
    const Case cases[] = {
        {[](CDravikView& v) { v.cursors.SetLineHoverCursor(0, false); }, false, 180},
        {[](CDravikView& v) { v.cursors.SetLineHoverCursor(0, true); }, false, 637},
        {[](CDravikView& v) { v.cursors.SetLineHoverCursor(0, false); }, true, 366},
        {[](CDravikView& v) { v.cursors.SetLineHoverCursor(2, true); }, true, 635},
        {[](CDravikView& v) { v.cursors.SetBoxHoverCursor(true); }, false, 632},
        {[](CDravikView& v) { v.cursors.SetTextHoverCursor(true, true); }, false, 741},
        {[](CDravikView& v) { v.cursors.SetDataBoxHoverCursor(false, true); }, false, 643},
        {[](CDravikView& v) { v.cursors.SetImageHoverCursor(true, true); }, false, 644},
        {[](CDravikView& v) { v.cursors.SetOMRHoverCursor(true); }, false, 639},
    };
    for (const Case& c : cases) {
        // A turned page changes the line cursor: orientation 0 gives 180 upright and 366 after a
        // quarter turn.
        view_.pagePlacement.active = c.turned ? 1 : 0;
        view_.pagePlacement.rotation = c.turned ? 1 : 0;
        c.hover(view_);
        EXPECT_EQ(view_.cursors.currentCursorId, c.cursor);
        EXPECT_EQ(view_.cursors.currentCursor, c.cursor);
    }
}

TEST_F(ViewTools, HandleCursorsByHandleLineDirectionAndShift)
{
    CFormLine* line = Doc().AddNewLine(0);
    // This line climbs to the right, from (100, 100) to (200, 50), so its end handle takes 265,
    // the same cursor as handle 7 of a box.
    line->orientation = CFormLine::Diagonal;
    line->startXDots = 100;
    line->startYDots = 100;
    line->endXDots = 200;
    line->endYDots = 50;
    struct Case {
        int kind;
        int handle;
        bool shift;
        int cursor;
    };
    // Shift changes handle 4 of a box to 389 but leaves an image at 264. Paths, and handle numbers
    // outside the range, fall back to 261.
    const Case cases[] = {
        {KindBox, 0, false, 262},  {KindBox, 3, false, 263},  {KindBox, 6, false, 264},
        {KindBox, 7, false, 265},  {KindBox, 4, true, 389},   {KindImage, 4, true, 264},
        {KindPath, 2, false, 261}, {KindLine, 1, false, 265}, {KindBox, 9, false, 261},
    };
    for (const Case& c : cases) {
        view_.selectedKind = c.kind;
        // The direction of a line is read from the object, so that case needs a real one; the
        // other kinds are handled with no object.
        view_.selectedObject = c.kind == KindLine ? line : nullptr;
        view_.shiftDown = c.shift;
        view_.cursors.SetHandleCursor(c.handle);
        EXPECT_EQ(view_.cursors.currentCursorId, c.cursor) << c.kind << "/" << c.handle;
    }
    // The last case left 261 in place, and handle 8 must not replace it.
    view_.cursors.SetHandleCursor(8);
    EXPECT_EQ(view_.cursors.currentCursorId, 261) << "handle 8 leaves the cursor";
}

TEST_F(ViewTools, AMissingCursorIsReportedOncePerView)
{
    // Loads a cursor that exists, so there is a good one to fall back on when the next two are not
    // found.
    view_.cursors.SetBoxHoverCursor(false);
    view_.cursors.SetResourceCursor(999);
    view_.cursors.SetResourceCursor(998);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{61206});
    // The id follows the latest request even when loading fails, while currentCursor keeps the
    // last one loaded.
    EXPECT_EQ(view_.cursors.currentCursorId, 998);
    EXPECT_EQ(view_.cursors.currentCursor, 273) << "the last good cursor stays";
}

TEST_F(ViewTools, ArrowKeysCtrlAndTheZoomToolChooseTheirCursorsAtOnce)
{
    view_.toolMode = ::ViewTools::kToolZoomArea;
    view_.editMode = EditMode::ToolArmed;
    view_.cursors.UpdateCursor();
    EXPECT_EQ(view_.cursors.currentCursorId, 527);

    view_.toolMode = KindNone;
    // Cleared so that the arrow key branch has a cursor to set. Here the requested id, 428, and
    // the cursor in use, 175, differ.
    view_.cursors.selectCursorShown = false;
    view_.mouseTracking.horizontalArrowDown = true;
    view_.cursors.UpdateCursor();
    EXPECT_EQ(view_.cursors.currentCursorId, 428);
    EXPECT_EQ(view_.cursors.currentCursor, 175);

    view_.mouseTracking.horizontalArrowDown = false;
    CFormBox* box = AddBox(100, 100, 300, 200);
    view_.selectedKind = KindBox;
    view_.selectedObject = box;
    view_.editMode = EditMode::Selection;
    view_.cursors.SetGroupCursor();
    EXPECT_EQ(view_.cursors.currentCursorId, 353);
    // The key handlers swap the cursor themselves, 353 to 354 and back, without waiting for the
    // mouse to move.
    view_.cursors.OnCtrlKeyDown();
    EXPECT_EQ(view_.cursors.currentCursorId, 354);
    view_.cursors.OnCtrlKeyUp();
    EXPECT_EQ(view_.cursors.currentCursorId, 353);
}

TEST_F(ViewTools, TheWindowTakesTheCurrentCursorOnlyInTheClientArea)
{
    view_.cursors.SetBoxHoverCursor(false);
    // The argument is the Windows hit test code: 2 is the caption, which is left to the system,
    // and 1 is the client area.
    EXPECT_FALSE(view_.mouseTracking.OnSetCursor(2));
    EXPECT_TRUE(view_.mouseTracking.OnSetCursor(1));
    EXPECT_EQ(view_.cursors.ShownCursor(), 273);
    // Once the window has taken the cursor the remembered id is reset to -1, while ShownCursor
    // still returns the cursor on display.
    EXPECT_EQ(view_.cursors.currentCursorId, -1);
}

TEST_F(ViewTools, DeselectingNothingDrawsNothing)
{
    CDC dc;
    CObject* slot = nullptr;
    // An empty slot is a valid argument: the call returns 0 and does no work.
    EXPECT_EQ(view_.mouseTracking.DeselectObject(dc, slot), 0);
    CFormBox* box = AddBox(100, 100, 300, 200);
    view_.selectedKind = KindBox;
    slot = box;
    // The slot is passed by reference, so deselecting clears the caller's pointer along with the
    // view's selected kind.
    EXPECT_EQ(view_.mouseTracking.DeselectObject(dc, slot), 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
}

}  // namespace
