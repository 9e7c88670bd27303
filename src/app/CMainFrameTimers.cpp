// The main frame's timers (status clock, AutoSave, deferred work, font size,
// data rewind, progress step) and the update handlers of its own status panes.

#include <cmath>
#include <ctime>
#include <new>

#include "app/AppCommands.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CProgressDlg.h"
#include "app/CStartupMenu.h"
#include "app/StatusPaneTexts.h"
#include "core/FileNames.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "data/DataFileRegistry.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Preferences.h"

namespace {

constexpr uint32_t kShowElapsedBit = 1u << 21;       // option word 0: "Show Elapsed"
constexpr uint32_t kShowDesignFilesBit = 1u << 12;   // option word 2: "ShowStartupDTDFiles"
constexpr int kClockPaneIndex = 8;
// Repaints counted within one clock period that make the status clock redraw the whole view.
constexpr int kRepaintThreshold = 4;

// Gives null for no object, for a kind without behaviour and for one that is not a free object.
// The cast is there because DrawingOrder takes a non-const object; callers get a pointer they can
// only read through.
const int16_t* TimersObjectPaneDrawingOrder(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour || !behaviour->IsFreeObject())
        return nullptr;
    return behaviour->DrawingOrder(const_cast<CObject&>(*object));
}

}  // namespace

// The data rewind and font size timers fire once, as their handling kills them first. The other
// timers are left running here.
void CMainFrame::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kStatusTimer:
        OnStatusClock();
        break;
    case kAutoSaveTimer:
        OnAutoSave();
        break;
    case kDeferredTimer:
        OnDeferredWork();
        break;
    case kFontSizeTimer:
        OnFontSizeTimer();
        break;
    case kDataRewindTimer: {
        KillTimer(kDataRewindTimer);
        CView* view = nullptr;
        GetActiveDocAndView(&view);
        if (auto* design = dynamic_cast<CDravikView*>(view))
            design->recordDisplay.OnDataRewind();
        break;
    }
    case kProgressTimer:
        if (m_ProgressDlg) {
            m_ProgressDlg->StepIt();
            // Pumping can run other handlers, so the dialog is not touched again after it.
            PumpMessages();
        }
        break;
    default:
        break;
    }
}

// Each tick writes the clock pane, then settles two separate repaint counts: the frame's own and
// that of the design view's paint throttle.
void CMainFrame::OnStatusClock()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    CString text;
    if (m_Workspace.m_Preferences.OptionWords[0] & kShowElapsedBit) {
        // Stays empty when no form is active, which ElapsedDesignText receives as having no time
        // to show rather than as zero seconds.
        std::optional<int64_t> seconds;
        if (view && document) {
            const DesignHeaderItems& items = document->DesignItems;
            const int64_t now = static_cast<int64_t>(std::time(nullptr));
            // Time from earlier sessions plus the time since opening: 3600 stored seconds and a
            // form opened 100 seconds ago give 3700. An openedAt of 0 means no running session, so
            // only the stored part counts.
            seconds = items.designSeconds + (items.openedAt != 0 ? now - items.openedAt : 0);
        }
        text = ElapsedDesignText(seconds);
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        text = ClockText(local);
    }
    SetStatusPaneText(kClockPaneIndex, text);
    // The count starts again at each tick, so three repaints in one period and three in the next
    // never reach the threshold of 4.
    if (m_RepaintCount >= kRepaintThreshold && view)
        view->InvalidateRect(nullptr, true);
    m_RepaintCount = 0;
    // The design view's paint throttle runs on this clock: paints it
    // dropped in the period fold into one repaint now.
    if (auto* design = dynamic_cast<CDravikView*>(view); design && design->rendering.paintThrottle
        && design->rendering.paintThrottle->OnTick())
        view->InvalidateRect(nullptr, true);
}

// Runs through its conditions from cheap to costly and saves only a modified form that has
// something on it. A tick that is turned away is not queued; the next one tests everything afresh.
void CMainFrame::OnAutoSave()
{
    // Long work pumps messages; a save in the middle of an output run, a
    // batch or a form being written would save a half-changed form.
    if (m_Workspace.OutputRunActive || m_Workspace.BatchCreation || m_Workspace.m_Busy)
        return;
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!view || !document || !document->IsModified())
        return;
    // Only what the view shows on its planes counts.
    auto* design = dynamic_cast<CDravikView*>(view);
    // A design view is asked for its visible objects, while with another kind of view the
    // document's object lists decide.
    if (design ? !design->keyboard.HasVisibleObjects(true, false, false) : document->ObjectLists.IsEmpty())
        return;
    // A form without a path has no file to save over, so it takes the SaveCopyAs way.
    if (!document->DocumentPath.empty())
        SaveForm(*document);
    else
        SaveCopyAs(*document, u"AutoSave As");
}

// Does the small jobs that wait for a quiet moment, in order: repaint the in-place editor, open a
// pending file, look after the startup menu. Opening a file ends the tick, so the menu waits for a
// later one.
void CMainFrame::OnDeferredWork()
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    // The editor's caret and frame are its window's own drawing: a repaint
    // of that window brings back what other painting covered.
    if (auto* design = dynamic_cast<CDravikView*>(view); design && design->editingInPlace
        && design->inPlaceText.inPlaceEditor.IsWindow() && !design->multiUpPlacementMode)
        design->inPlaceText.inPlaceEditor.InvalidateRect(nullptr, false);
    const bool jobMode = m_Workspace.m_JobWindow.job != nullptr;
    // A name whose file does not exist yet is kept and tried again at the next tick. While a job
    // is open the name waits as well.
    if (!jobMode && !m_PendingFileName.empty() && platform::IsExistingFile(m_PendingFileName)) {
        // The name is copied and the member cleared before the open, so a tick that arrives while
        // OpenJob runs finds nothing pending and does not open the file twice.
        const CString name = m_PendingFileName;
        m_PendingFileName.clear();
        OpenJob(app_, *this, name, false);
        return;
    }
    if (!(m_Workspace.m_Preferences.OptionWords[2] & Preferences_record::kShowStartupScreen))
        return;
    // Must come before the test below: a menu whose window is gone becomes null here, and the same
    // tick can then create a new one.
    ReleaseClosedWelcomeMenu();
    if (!m_StartupMenu) {
        // Never over a form the user opened by another way (the command
        // line, a recent file, a dialog): only an own click shows it there.
        if (m_WelcomeMenu && (m_MdiTabs.empty() || m_WelcomeMenuAsked))
            CreateWelcomeMenu();
        // A request is used up by this tick whether or not a menu came of it, so an old click
        // cannot bring the menu up over a form opened later.
        m_WelcomeMenuAsked = false;
        return;
    }
    if (!m_StartupMenu->m_Shown)
        return;
    // While the menu is pending or a modal state is on, nothing is touched, and the refresh mark
    // stays set for a later tick.
    if (!m_StartupMenu->m_Pending && m_ModalState == 0) {
        if (!m_StartupMenu->m_Document)
            m_StartupMenu->m_Document = m_Workspace.m_DefaultDoc.get();
        // Read again only when marked: a refresh drops the user's selection,
        // and a hidden menu stays hidden over the job it opened.
        if (!m_Workspace.m_Busy && m_StartupMenu->m_RefreshWhenShown) {
            // Cleared before the refresh, so a mark set while Refresh runs is kept for the next
            // tick.
            m_StartupMenu->m_RefreshWhenShown = false;
            m_StartupMenu->Refresh();
        }
    }
}

// The menu object can outlive its window, for m_StartupMenu owns the object alone. True means that
// it was released by this call.
bool CMainFrame::ReleaseClosedWelcomeMenu()
{
    if (m_StartupMenu && !m_StartupMenu->IsWindow()) {
        m_StartupMenu.reset();
        return true;
    }
    return false;
}

// Leaves m_StartupMenu either holding a menu whose window was created or null. OnDeferredWork
// relies on that, as null is its sign that a menu may be made.
void CMainFrame::CreateWelcomeMenu()
{
    const uint32_t word = m_Workspace.m_Preferences.OptionWords[2];
    try {
        m_StartupMenu = std::make_unique<CStartupMenu>(*this, m_Workspace.m_DefaultDoc.get(), m_Workspace.m_VplJob,
                                                       (word & Preferences_record::kShowStartupScreen) != 0,
                                                       (word & kShowDesignFilesBit) != 0);
        if (!m_StartupMenu->Create(this))
            m_StartupMenu.reset();
        else
            m_StartupMenu->ShowWindow(SW_SHOW);
    } catch (const std::bad_alloc&) {
        // Needed although a failed make_unique assigns nothing: Create or ShowWindow can also run
        // out of memory, and by then the member holds the new menu.
        m_StartupMenu.reset();
        ReportOutOfMemory(u"Startup menu");
    }
}

// Applies the size typed into the font size field once the timer runs out. Sizes are whole
// hundredths, so "12.5" becomes 1250.
void CMainFrame::OnFontSizeTimer()
{
    KillTimer(kFontSizeTimer);
    if (!m_PendingFontSizeEdit)
        return;
    CEdit* edit = m_PendingFontSizeEdit;
    // Cleared at once, so that a later tick does not use the same field again without a new
    // request.
    m_PendingFontSizeEdit = nullptr;
    const CString text = edit->GetWindowText();
    // Text that is not a number counts as 0. The cast cuts off instead of rounding, so "12.349"
    // gives 1234.
    int32_t size = static_cast<int32_t>(platform::ParseDecimal(text).value_or(0.0) * 100.0);
    // For "-8" the size is -800: the typed text is reported, the size becomes 800 and the field is
    // rewritten from 800 / 100 = 8.
    if (size < 0) {
        ReportNumberMustBeNonNegative(text);
        size = -size;
        edit->SetWindowText(FormatDecimal(size / 100.0, 8));
    }
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    if (design && document && size != m_Workspace.m_CurrentFontSize) {
        // The snapshot has to precede the change, or undo would bring back the new size. An
        // unchanged size skips this branch and so adds no undo step.
        design->undo.SaveUndoSnapshot(*document, true, true, false);
        // The font is set again only when SetCurrentFontSize returns true; the name passed is the
        // current one, so just the size differs.
        if (design->fonts.SetCurrentFontSize(size))
            design->fonts.SetCurrentFont(*this, *document, m_Workspace.m_CurrentFontName, true, 0, 0);
        // Typing goes on where it was: in the open text, else in the view.
        if (design->editingInPlace && design->inPlaceText.inPlaceEditor.IsWindow())
            design->inPlaceText.inPlaceEditor.SetFocus();
        else
            design->SetFocus();
    } else {
        // Without a design view and document the size is only remembered in the workspace.
        m_Workspace.m_CurrentFontSize = size;
    }
}

// --- Status panes

void CMainFrame::SetStatusMessage(UINT stringId)
{
    SetStatusPaneText(0, platform::LoadString(static_cast<uint16_t>(stringId)));
}

// An index out of range writes nothing, but the panes are still refreshed. As the refresh follows
// the write, a pane whose update handler supplies text shows that text and not the one passed
// here.
void CMainFrame::SetStatusPaneText(int index, const CString& text)
{
    if (index >= 0 && index < static_cast<int>(m_StatusBar.panes.size()))
        m_StatusBar.panes[static_cast<size_t>(index)].text = text;
    UpdateCommandUINow();
}

void CMainFrame::UpdateCommandUINow()
{
    for (StatusPane& pane : m_StatusBar.panes) {
        // Panes with id 0 have no command to ask and keep the text written to them directly.
        if (pane.id == 0)
            continue;
        const CCmdUI state = UpdateCommand(pane.id);
        // A handler that sets no text leaves the pane as it was. The handlers below use this when
        // m_FreezeLists is on: they return early and the last text stays.
        if (state.GetText())
            pane.text = *state.GetText();
    }
}

void CMainFrame::OnUpdateStatusAlwaysOn(CCmdUI& cmdUI)
{
    cmdUI.Enable(true);
}

void CMainFrame::OnUpdateZoomPane(CCmdUI& cmdUI)
{
    if (m_Workspace.m_FreezeLists)
        return;
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    // Another kind of view sets no text, so the pane goes on showing the last zoom.
    if (const auto* design = dynamic_cast<const CDravikView*>(view))
        cmdUI.SetText(ZoomPaneText(design->zoomFactor));
}

// Collects the form's, the view's and the job's state into one record and leaves the wording to
// DataPositionText. Without a design view the pane is blanked.
void CMainFrame::OnUpdateDataPositionPane(CCmdUI& cmdUI)
{
    if (m_Workspace.m_FreezeLists)
        return;
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    if (!design || !document) {
        cmdUI.SetText({});
        return;
    }
    cmdUI.Enable(true);
    const CVplJob* job = m_Workspace.m_JobWindow.job;
    DataPositionState state;
    // Looks at the form's own data file only; a job's file is reported separately in jobHasData.
    state.hasDataSource = !document->DataSettings.dataFileName.empty();
    state.showsData = !design->fieldNamesShown;
    state.jobMode = job != nullptr;
    state.jobHasData = job && !job->dataFileName.empty();
    state.fieldNames = design->fieldNamesShown;
    state.noDataMode = document->IsNoDataMode();
    state.allCounted = document->DataState.endOfDataReached;
    // A negative record number is passed on as 0.
    state.currentRecord = std::max(m_Workspace.m_DataRun.currentRecord, 0);
    state.recordCount = document->GetDataRecordCount();
    cmdUI.SetText(DataPositionText(state));
}

void CMainFrame::OnUpdatePageCounterPane(CCmdUI& cmdUI)
{
    if (m_Workspace.m_FreezeLists)
        return;
    // Counters of 3 and 12 read "3:12".
    cmdUI.SetText(platform::Format(u"%u:%u", static_cast<unsigned>(m_Workspace.m_DataRun.recordCounters[0]),
                                   static_cast<unsigned>(m_Workspace.m_DataRun.recordCounters[1])));
}

// The first case that applies wins: the colour legend while placing for a job, then the record
// count of a form in no-data mode, then the name of the data file.
void CMainFrame::OnUpdateDataFilePane(CCmdUI& cmdUI)
{
    if (m_Workspace.m_FreezeLists)
        return;
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!view || !document) {
        cmdUI.SetText({});
        return;
    }
    const auto* design = dynamic_cast<const CDravikView*>(view);
    if (const CVplJob* job = m_Workspace.m_JobWindow.job; design && design->multiUpPlacementMode && job) {
        cmdUI.SetText(ColorLegendText(job->options.bleed != 0));
        return;
    }
    if (document->IsNoDataMode()) {
        // The lower limit of 0 comes before the cast, since -1 would turn into 4294967295.
        cmdUI.SetText(NoDataRecordsText(static_cast<uint32_t>(std::max(document->NoDataRecordCount, 0))));
        return;
    }
    // The source in force: a job's own (none for its "NO DATA:" entry), else the form's.
    cmdUI.SetText(CString(WholeFileNamePart(m_Workspace.GetDataFileName(*document, false, SelectDataSource))));
}

void CMainFrame::OnUpdateObjectPane(CCmdUI& cmdUI)
{
    if (m_Workspace.m_FreezeLists)
        return;
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!view || !document) {
        cmdUI.SetText({});
        return;
    }
    if (const auto* design = dynamic_cast<const CDravikView*>(view); design && design->multiUpPlacementMode) {
        cmdUI.Enable(true);
        // While placing, the pane belongs to the sheet's hover label and the selected object is
        // not looked at.
        cmdUI.SetText(design->placementSheet.placementHoverLabel);
        return;
    }
    // Only lines, boxes, circles and paths keep a drawing order in their
    // records. No record Part names the document's no-object-numbers bit
    // nor a current plane of the view, so the plane name is never shown.
    const auto* design = dynamic_cast<const CDravikView*>(view);
    // The pointer leads into the selected object, so it is read at once and not kept.
    const int16_t* order = design ? TimersObjectPaneDrawingOrder(design->selectedKind, design->selectedObject) : nullptr;
    cmdUI.SetText(order ? DrawingOrderText(*order, document->NextDrawingOrder) : CString());
}

void CMainFrame::OnUpdateOverwritePane(CCmdUI& cmdUI)
{
    if (m_Workspace.m_FreezeLists)
        return;
    const CDravikDoc* document = GetActiveDocAndView(nullptr);
    // The enabled state itself is the display here: the pane is enabled only while the document's
    // overtype flag is set.
    cmdUI.Enable(document && (document->StateFlags & kDocOvertype));
}

void CMainFrame::OnFrameFileNew()
{
    if (app_)
        app_->OnFileNew();
}
