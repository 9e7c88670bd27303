/*
 * Tests the frame's periodic work and the texts of its status bar. The free functions that build
 * pane texts are checked first with plain values. The FrameTimers tests then start the whole
 * application and advance the session's loop, so that the frame's timers fire without real
 * waiting. The last group works on a frame with an open design view and calls the update and timer
 * handlers directly. Answers to dialogs are queued before the tick that opens them, and local
 * objects handed to the frame or view are detached before they go.
 */
#include <gtest/gtest.h>

#include <regex>

#include "AppFixture.h"
#include "app/CProgressDlg.h"
#include "app/CStartupMenu.h"
#include "app/StatusPaneTexts.h"
#include "core/NumberTexts.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"
#include "DesignViewFrame.h"
#include "app/FrameCommandIds.h"
#include "model/DataFileState.h"
#include "model/CFormLine.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CEdit.h"
#include "view/PaintThrottle.h"
#include "platform/text/Utf.h"
#include "platform/ui/CProgressCtrl.h"

namespace {

class FrameTimers : public AppFixture {
protected:
    // ASSERT macros need a function that returns void, so the start is checked with EXPECT_TRUE
    // here.
    CMainFrame& Started()
    {
        EXPECT_TRUE(StartApp());
        return *app_.MainFrame();
    }
    // The index ties this to the order of the panes in the status bar; moving the clock pane means
    // changing the 8.
    CString ClockPane(CMainFrame& frame) const { return frame.m_StatusBar.panes.at(8).text; }
};

TEST(StatusPaneTexts, ElapsedTimeAndZoom)
{
    // No time at all gives the unpadded "0:0:0", which keeps it apart from a measured zero,
    // "00:00:00". 3725 seconds are 3600 + 120 + 5, thus 01:02:05, and hours run on past 99 instead
    // of wrapping.
    EXPECT_EQ(ElapsedDesignText(std::nullopt), u"0:0:0");
    EXPECT_EQ(ElapsedDesignText(3725), u"01:02:05");
    EXPECT_EQ(ElapsedDesignText(0), u"00:00:00");
    EXPECT_EQ(ElapsedDesignText(360000), u"100:00:00");
    struct Case {
        double zoom;
        std::u16string_view text;
    };
    // The percentage is rounded to the nearest whole number: 99.5 becomes 100 and 99.4 becomes 99.
    for (const Case c : {Case{0.995, u"100%"}, Case{0.994, u"99%"}, Case{1.0, u"100%"}, Case{0.5, u"50%"},
                         Case{4.0, u"400%"}})
        EXPECT_EQ(ZoomPaneText(c.zoom), c.text) << c.zoom;
}

TEST(StatusPaneTexts, DataPositionPane)
{
    struct Case {
        DataPositionState state;
        std::u16string_view text;
    };
    // The states below are mostly copies with one or two fields changed, so each expected text can
    // be traced to that change.
    DataPositionState counting{};
    counting.showsData = true;
    // While counting goes on, 300 is shown as "300+" but 250 is not; once allCounted is set, the
    // plus goes.
    counting.recordCount = 300;
    DataPositionState counted = counting;
    counted.allCounted = true;
    DataPositionState odd = counting;
    odd.recordCount = 250;
    DataPositionState noData = counting;
    noData.noDataMode = true;
    DataPositionState single = counting;
    single.recordCount = 1;
    DataPositionState beyond = counting;
    beyond.recordCount = 250;
    // Record numbers are kept from 0 and shown from 1, so 400 appears as 401. Being past the count
    // brings the plus back even for 250.
    beyond.currentRecord = 400;  // the count has not reached the record yet
    DataPositionState withoutSource{};
    withoutSource.hasDataSource = false;
    withoutSource.showsData = true;
    // The form still has no source of its own, but in job mode the job's data counts instead,
    // giving "1 of 7" and not "NO DATA".
    DataPositionState jobData = withoutSource;
    jobData.jobMode = true;
    jobData.jobHasData = true;
    jobData.recordCount = 7;
    DataPositionState names{};
    names.fieldNames = true;
    DataPositionState neither{};
    for (const Case& c : {Case{counting, u"1 of 300+"}, Case{counted, u"1 of 300"}, Case{odd, u"1 of 250"},
                          Case{noData, u"1 of 300"}, Case{single, u"1 of 1"}, Case{beyond, u"401 of 250+"},
                          Case{withoutSource, u"NO DATA"}, Case{jobData, u"1 of 7"}, Case{names, u"2"},
                          Case{neither, u"NO FIELDS"}})
        EXPECT_EQ(DataPositionText(c.state), c.text);
}

TEST(StatusPaneTexts, DataFileAndObjectPanes)
{
    EXPECT_EQ(NoDataRecordsText(25), u"No-data: 25 records");
    EXPECT_EQ(ColorLegendText(true), u"Color legend: Blue=outline; Pink=bleed; Lt-Blue=crease; Green=perf");
    // Only the second entry depends on the flag: pink for bleed or red for cuts.
    EXPECT_EQ(ColorLegendText(false), u"Color legend: Blue=outline; Red=cuts; Lt-Blue=crease; Green=perf");
    EXPECT_EQ(DrawingOrderText(3, 12), u"3 of 12");
    // A negative drawing order means there is none to show, and the pane is left empty. A plane
    // number past the last name gives an empty text in the same way.
    EXPECT_EQ(DrawingOrderText(-1, 12), u"");
    EXPECT_EQ(PlaneName(1), u"Static");
    EXPECT_EQ(PlaneName(6), u"6th Color");
    EXPECT_EQ(PlaneName(7), u"");
}

TEST_F(FrameTimers, ClockShowsTheTimeOrTheDesignTime)
{
    CMainFrame& frame = Started();
    // One status period brings the tick that rewrites the clock pane.
    session_.Loop().Advance(CMainFrame::kStatusPeriod);
    const std::string clock = platform::Utf16ToUtf8(ClockPane(frame));
    // The time of day differs from run to run, so only its form is checked: three pairs of digits,
    // a blank and one more word.
    EXPECT_TRUE(std::regex_match(clock, std::regex(R"(\d\d:\d\d:\d\d \S+)"))) << clock;

    frame.m_Workspace.m_Preferences.OptionWords[0] |= 1u << 21;  // "Show Elapsed"
    session_.Loop().Advance(CMainFrame::kStatusPeriod);
    // With no form open there is no design time, so the pane shows the same text as
    // ElapsedDesignText without a value.
    EXPECT_EQ(ClockPane(frame), u"0:0:0");

    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    document->DesignItems.designSeconds = 3725;
    // With openedAt at 0 the pane shows exactly the stored 3725 seconds, with no running time
    // added.
    document->DesignItems.openedAt = 0;
    session_.Loop().Advance(CMainFrame::kStatusPeriod);
    EXPECT_EQ(ClockPane(frame), u"01:02:05");
    app_.ExitInstance();
}

TEST_F(FrameTimers, TheClockFoldsTheDroppedPaintsOfTheDesignViewIntoOneRepaint)
{
    CMainFrame& frame = Started();
    ASSERT_NE(frame.CreateNewFormDocument(), nullptr);
    CView* active = nullptr;
    frame.GetActiveDocAndView(&active);
    auto* view = dynamic_cast<CDravikView*>(active);
    ASSERT_NE(view, nullptr);
    // Gives the view an area; without one its update rectangle could not become anything but
    // empty.
    view->MoveWindow(CRect(0, 0, 400, 300));
    PaintThrottle throttle;
    // The view keeps a bare pointer to this local object, so it is set back to null before the
    // test ends.
    view->rendering.paintThrottle = &throttle;
    // Uses up the period's allowance exactly, so every paint is granted and the tick has nothing
    // to make good.
    for (int i = 0; i < PaintThrottle::kPaintsPerTick; ++i)
        EXPECT_TRUE(throttle.AllowPaint(false));
    // Clears the repaint left over from creating and moving the view; otherwise the check after
    // the tick would see that one.
    view->ValidateRect();
    session_.Loop().Advance(CMainFrame::kStatusPeriod);
    EXPECT_TRUE(view->GetUpdateRect().IsRectEmpty()) << "no paint was dropped";
    // The <= asks for one paint more than a period allows, so one is dropped. This relies on the
    // tick above having started a new period.
    for (int i = 0; i <= PaintThrottle::kPaintsPerTick; ++i)
        throttle.AllowPaint(false);
    session_.Loop().Advance(CMainFrame::kStatusPeriod);
    EXPECT_FALSE(view->GetUpdateRect().IsRectEmpty()) << "the dropped paint comes at the tick";
    EXPECT_TRUE(throttle.AllowPaint(false)) << "a new period";
    view->rendering.paintThrottle = nullptr;
    app_.ExitInstance();
}

TEST_F(FrameTimers, AutoSaveLeavesUnchangedFormsAndAsksForANameOnce)
{
    // Has to be set before the start, since the auto-save timer is already expected to run once
    // the application is up.
    SetInt(u"AutoSave Minutes", 1);
    CMainFrame& frame = Started();
    ASSERT_TRUE(frame.IsTimerRunning(CMainFrame::kAutoSaveTimer));
    // Turns the startup screen off, so that the deferred work does not bring up the menu while the
    // loop advances.
    frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    // 60000 milliseconds are the one minute set above, so one auto-save falls due.
    session_.Loop().Advance(60000);
    EXPECT_TRUE(host_.FileDialogs().empty());  // nothing changed

    document->AddNewBox(0);
    document->SetModifiedFlag(true);
    // The form has no file yet, so auto-save asks for a name during the tick; the cancel must be
    // waiting by then.
    host_.CancelFileDialog();
    session_.Loop().Advance(60000);
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(host_.FileDialogs()[0].title, u"AutoSave As");

    // Not while a batch runs: the run pumps messages, and its form is half made.
    frame.m_Workspace.BatchCreation = true;
    session_.Loop().Advance(60000);
    EXPECT_EQ(host_.FileDialogs().size(), 1u);
    frame.m_Workspace.BatchCreation = false;
    app_.ExitInstance();
}

TEST_F(FrameTimers, PendingFileWaitsUntilItExists)
{
    CMainFrame& frame = Started();
    frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
    // The file does not exist, so the tick must keep the name for a later try and open no form.
    frame.m_PendingFileName = Wide("user/Forms/Later.dtd");
    session_.Loop().Advance(CMainFrame::kDeferredPeriod);
    EXPECT_EQ(frame.m_PendingFileName, Wide("user/Forms/Later.dtd"));
    EXPECT_TRUE(frame.m_FormWindows.empty());
    app_.ExitInstance();
}

TEST_F(FrameTimers, DeferredWorkCreatesTheWelcomeMenuOnce)
{
    CMainFrame& frame = Started();
    frame.m_WelcomeMenu = true;
    // The menu is asked for in two places, the frame's flag and the preference bit, and the test
    // sets both.
    frame.m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowStartupScreen;
    session_.Loop().Advance(CMainFrame::kDeferredPeriod);
    ASSERT_TRUE(frame.m_StartupMenu);
    // Kept to compare addresses: the same pointer after a second tick shows that the menu was not
    // created again.
    const CStartupMenu* menu = frame.m_StartupMenu.get();
    session_.Loop().Advance(CMainFrame::kDeferredPeriod);
    EXPECT_EQ(frame.m_StartupMenu.get(), menu);
    EXPECT_TRUE(menu->IsWindowVisible());
    // A menu marked for it reads the folder again at the next tick.
    WriteFile("user/Forms/Later.hvj");
    // The file was written after the menu had read the folder, so it is listed only after a new
    // read. The tick also clears the flag, which makes this a single refresh.
    frame.m_StartupMenu->m_RefreshWhenShown = true;
    session_.Loop().Advance(CMainFrame::kDeferredPeriod);
    EXPECT_EQ(frame.m_StartupMenu->ItemCount(), 1);
    EXPECT_FALSE(frame.m_StartupMenu->m_RefreshWhenShown);
    app_.ExitInstance();
}

TEST_F(FrameTimers, ProgressTimerStepsTheFramesDialog)
{
    CMainFrame& frame = Started();
    CProgressDlg dialog;
    // At 100 ms a tick, 200 ms give two steps out of four, so the bar stands at 50.
    dialog.m_StepCount = 4;
    ASSERT_TRUE(dialog.Create());
    frame.m_ProgressDlg = &dialog;
    frame.SetTimer(CMainFrame::kProgressTimer, 100);
    session_.Loop().Advance(200);
    EXPECT_EQ(dialog.Bar()->GetPos(), 50);
    // The timer stops and the frame's pointer is cleared before the dialog is destroyed, so no
    // later tick can step a dialog that is gone.
    frame.KillTimer(CMainFrame::kProgressTimer);
    frame.m_ProgressDlg = nullptr;
    dialog.DestroyWindow();
    app_.ExitInstance();
}

}  // namespace

namespace {

using FramePanesInView = DesignViewFrame;

// The object pane: the drawing order of a line, box, circle or path; the
// hover label on the imposition sheet. The overwrite pane follows the bit
// the Insert key toggles.
TEST_F(FramePanesInView, ObjectZoomAndOverwritePanesFollowTheView)
{
    // Filled by the lambda on each call, because its return value is already taken by the pane's
    // text.
    bool enabled = false;
    const auto objectPane = [&] {
        CCmdUI pane(ID_PANE_OBJECT);
        frame_->OnUpdateObjectPane(pane);
        enabled = pane.IsEnabled();
        // Tells a handler that set no text apart from one that set an empty text.
        return pane.GetText() ? *pane.GetText() : CString(u"(unchanged)");
    };
    EXPECT_EQ(objectPane(), u"");
    CFormLine* line = doc_->AddNewLine(0);
    line->drawingOrder = 2;
    // The total shown is the document's next drawing order, not a count of its items: one line
    // gives "2 of 5".
    doc_->NextDrawingOrder = 5;
    view_->selectedKind = KindLine;
    view_->selectedObject = line;
    EXPECT_EQ(objectPane(), u"2 of 5");
    line->drawingOrder = -1;
    EXPECT_EQ(objectPane(), u"");
    // The line is still selected, yet in placement mode the hover label takes its place.
    view_->multiUpPlacementMode = true;
    view_->placementSheet.placementHoverLabel = u"Crease";
    EXPECT_EQ(objectPane(), u"Crease");
    EXPECT_TRUE(enabled);
    view_->multiUpPlacementMode = false;

    // The zoom pane reads the view's zoom.
    view_->zoomScroll.SetZoomFactor(1.5);
    CCmdUI zoom(ID_PANE_ZOOM);
    frame_->OnUpdateZoomPane(zoom);
    ASSERT_TRUE(zoom.GetText());
    EXPECT_EQ(*zoom.GetText(), u"150%");

    CCmdUI overwrite(ID_INDICATOR_OVR);
    frame_->OnUpdateOverwritePane(overwrite);
    // This pane shows its state by being enabled or not, rather than by a text. The second XOR
    // below restores the bit.
    EXPECT_FALSE(overwrite.IsEnabled());
    doc_->StateFlags ^= kDocOvertype;
    frame_->OnUpdateOverwritePane(overwrite);
    EXPECT_TRUE(overwrite.IsEnabled());
    doc_->StateFlags ^= kDocOvertype;
}

// The data file pane names the source in force: the form's own file, and in
// job mode the job's, without its folder.
TEST_F(FramePanesInView, DataFilePaneNamesTheSourceInForce)
{
    const auto dataFilePane = [&] {
        CCmdUI pane(ID_PANE_DATA_FILE);
        frame_->OnUpdateDataFilePane(pane);
        return pane.GetText() ? *pane.GetText() : CString(u"(unchanged)");
    };
    doc_->DataSettings.dataFileName = u"/work/Data/names.csv";
    EXPECT_EQ(dataFilePane(), u"names.csv");
    DataFrameState& data = frame_->m_Workspace.m_DataState;
    // The form's own file name stays set, so the change of text shows that job mode takes
    // precedence.
    data.jobMode = true;
    data.jobDataFileName = u"/work/Data/job list.csv";
    EXPECT_EQ(dataFilePane(), u"job list.csv");
    data.jobMode = false;
    data.jobDataFileName.clear();
}

// The font size typed in the ribbon reaches the view once the one-shot timer
// fires; a negative size is reported and taken as positive, and the focus
// goes back to the open text.
TEST_F(FramePanesInView, FontSizeTimerAppliesTheTypedSizeAndReturnsTheFocus)
{
    OpenEditor(u"abc");
    CEdit size;
    ASSERT_TRUE(size.Create(frame_, 4711, u"-9"));
    // Queued before OnTimer, because the negative size is reported in a message box while the
    // handler runs.
    host_.AnswerMessageBox(IDOK);
    // The frame holds only a bare pointer to this local control. The handler clears it, which is
    // what lets the control be destroyed at the end.
    frame_->m_PendingFontSizeEdit = &size;
    frame_->m_Workspace.m_CurrentFontSize = 1200;
    frame_->OnTimer(CMainFrame::kFontSizeTimer);
    EXPECT_EQ(frame_->m_PendingFontSizeEdit, nullptr);
    // The handler writes the corrected size back into the control. Going through FormatDecimal
    // keeps the test independent of how decimals are written.
    EXPECT_EQ(size.GetWindowText(), FormatDecimal(9.0, 8));
    EXPECT_EQ(CWnd::GetFocus(), &view_->inPlaceText.inPlaceEditor);
    size.DestroyWindow();
}

// While a text is edited the deferred-work tick repaints the editor, whose
// caret and frame other painting may have covered.
TEST_F(FramePanesInView, DeferredWorkRepaintsTheOpenEditor)
{
    OpenEditor(u"abc");
    // Opening the editor may leave a repaint pending; clearing it makes sure that what is found
    // after the tick was caused by the tick.
    view_->inPlaceText.inPlaceEditor.ValidateRect();
    frame_->OnTimer(CMainFrame::kDeferredTimer);
    EXPECT_FALSE(view_->inPlaceText.inPlaceEditor.GetUpdateRect().IsRectEmpty());
    view_->inPlaceText.inPlaceEditor.ValidateRect();
    // In placement mode the same tick must leave the editor alone, which the area cleared just
    // above makes visible.
    view_->multiUpPlacementMode = true;
    frame_->OnTimer(CMainFrame::kDeferredTimer);
    EXPECT_TRUE(view_->inPlaceText.inPlaceEditor.GetUpdateRect().IsRectEmpty());
    view_->multiUpPlacementMode = false;
}

}  // namespace
