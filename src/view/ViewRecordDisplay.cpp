// The design view's commands that walk through the data records (rewind,
// back, forward, go to, find and last) and show the record's data (the
// data window, field names in place of record data), with their command
// states.

#include <algorithm>

#include "app/CMainFrame.h"
#include "data/RecordWalk.h"
#include "workspace/Preferences.h"
#include "core/NumberTexts.h"
#include "data/DocumentRecord.h"
#include "dataui/CDataFindContents.h"
#include "dataui/CDataGoto.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/text/Format.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ReloadDataRecordInView.h"
#include "view/ViewRecordDisplay.h"
#include "data/JobWindowState.h"
#include "view/ViewCommandIds.h"
#include "model/DataFileFormat.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr uint32_t kOpenEndedHighest = 1000000;

// The record's data on show after a move: line data in the data view
// (shown with a data file, else hidden), other data in the pane (mode 3
// with a data source in force, else 2). The multi-up preview is the
// dialog's own copy, so no view rebuilds one here.
void ShowRecordData(CMainFrame& frame, CDravikDoc& doc)
{
    if (PlacesFieldsByColumn(doc.DataState)) {
        frame.UpdateDataView(&doc, doc.DataState.dataFileName.empty() ? 3 : 0);
        return;
    }
    if (TakesPdfPagesAsRecords(doc.DataState))
        return;
    const bool source = !frame.m_Workspace.GetDataFileName(doc, false, 0).empty();
    frame.UpdateDataPane(&doc, source ? 3 : 2);
    frame.m_DataPane.needsRedraw = true;
}

// What every move does around the walk: the frame follows the view, the
// design is shown unrotated while the data moves and turned back at the
// end, a record chosen elsewhere is taken first, and at the end the data
// shown and the frame's lists follow the document the walk ended in.
// Nothing at all happens once a job action aborted the job.
class RecordMove {
public:
    explicit RecordMove(CDravikView& view) : view_(view), frame_(GetMainFrame()), doc_(view.GetDravikDoc())
    {
        if (!frame_ || !doc_ || frame_->m_Workspace.m_RecordWalk.pages.jobAborted) {
            doc_ = nullptr;
            return;
        }
        frame_->m_CurrentDesignView = &view;
        frame_->m_Workspace.m_CurrentDocument = doc_;
        rotation_ = view.designRotation;
        if (rotation_)
            view.RouteCommand(ID_DESIGN_ROTATION_NORMAL);
        RecordWalkState& walk = frame_->m_Workspace.m_RecordWalk;
        if (walk.pendingRecord != -1) {
            frame_->m_Workspace.m_DataRun.currentRecord = walk.pendingRecord;
            walk.pendingRecord = -1;
            DocumentRecord(*doc_, frame_->m_Workspace).Walk().ReadCurrentRecord();
        }
        walk.navigationActive = true;
    }
    ~RecordMove()
    {
        if (doc_)
            Finish();
    }
    RecordMove(const RecordMove&) = delete;
    RecordMove& operator=(const RecordMove&) = delete;

    explicit operator bool() const { return doc_ != nullptr; }
    CDravikDoc& Doc() { return *doc_; }
    CMainFrame& Frame() { return *frame_; }
    RecordWalkState& Walk() { return frame_->m_Workspace.m_RecordWalk; }

private:
    void Finish()
    {
        frame_->m_Workspace.m_RecordWalk.navigationActive = false;
        CDravikDoc& now = frame_->m_Workspace.m_CurrentDocument ? *frame_->m_Workspace.m_CurrentDocument : *doc_;
        if (CView* first = now.GetFirstView()) {
            frame_->m_CurrentDesignView = first;
            first->SetDocument(&now);
        }
        ShowRecordData(*frame_, now);
        frame_->EnsureFontAndNameLists(now, frame_->m_CurrentDesignView);
        if (rotation_) {
            auto* shown = dynamic_cast<CDravikView*>(frame_->m_CurrentDesignView);
            (shown ? *shown : view_).rotation.ApplyDesignRotation(rotation_);
        }
    }

    CDravikView& view_;
    CMainFrame* frame_;
    CDravikDoc* doc_;
    int rotation_ = 0;
};

// The rewind of the data, on its own or asked for by a change of the data.
void RewindWalk(RecordWalkState& state, RecordWalk& walk)
{
    state.rewindRequested = false;
    walk.Rewind();
}

// A data file, XML or a no-data source, while the form does not stand in
// no-data mode: something for the data window and the field names to show.
bool HasDataSource(const CDravikDoc* doc)
{
    if (!doc)
        return false;
    const DataFileState& data = doc->DataState;
    return (!data.dataFileName.empty() || GroupsFieldNames(data) || data.noDataMode) && !doc->IsNoDataMode();
}

}  // namespace

void ViewRecordDisplay::OnDataRewind()
{
    RecordMove move(view_);
    if (!move)
        return;
    // The view draws no substitute document of its own, so its document
    // is the one rewound. The load flag of a design load is spent on its
    // first rewind.
    view_.dataSettings.designLoadFlag = false;
    DocumentRecord record(move.Doc(), move.Frame().m_Workspace);
    const bool jobMode = record.Walk().JobMode();
    if (jobMode)
        view_.jobCommands.EndViewTracking();
    RewindWalk(move.Walk(), record.Walk());
    // The job window shows the first form with the document now showing it.
    if (JobWindowState& window = move.Frame().m_Workspace.m_JobWindow; jobMode && window.windowOpen)
        window.SelectFirstJobEntry(record.Document());
}

void ViewRecordDisplay::OnDataBack()
{
    RecordMove move(view_);
    if (!move)
        return;
    DocumentRecord record(move.Doc(), move.Frame().m_Workspace);
    if (move.Walk().rewindRequested) {
        RewindWalk(move.Walk(), record.Walk());
        return;
    }
    if (record.Walk().JobMode())
        view_.jobCommands.EndViewTracking();
    // The view keeps no temporary document; a sheet in placement mode
    // shows the new record's page once it is drawn again.
    record.Walk().Back();
}

void ViewRecordDisplay::OnDataForward()
{
    RecordMove move(view_);
    if (!move)
        return;
    DocumentRecord record(move.Doc(), move.Frame().m_Workspace);
    if (move.Walk().rewindRequested)
        RewindWalk(move.Walk(), record.Walk());
    if (record.Walk().JobMode())
        view_.jobCommands.EndViewTracking();
    record.Walk().Forward();
}

void ViewRecordDisplay::OnDataLast()
{
    RecordMove move(view_);
    if (!move)
        return;
    RecordWalkState& state = move.Walk();
    state.rewindRequested = false;
    state.lastActive = true;
    {
        DocumentRecord record(move.Doc(), move.Frame().m_Workspace);
        record.Walk().Last();
    }
    state.lastActive = false;
}

bool ViewRecordDisplay::GoToRecord(CDravikDoc*& doc, CMainFrame& frame, int record)
{
    bool moved = false;
    {
        DocumentRecord walk(*doc, frame.m_Workspace);
        if (walk.Walk().JobMode())
            view_.jobCommands.EndViewTracking();
        moved = walk.Walk().GoTo(std::max(record, 0));
        doc = &walk.Document();
    }
    if (moved)
        ShowRecordData(frame, *doc);
    return moved;
}

void ViewRecordDisplay::OnDataGoTo()
{
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!frame || !doc)
        return;
    const DeferredTimerPause pause(frame);
    CDataGoto dialog;
    {
        DocumentRecord record(*doc, frame->m_Workspace);
        RecordWalk& walk = record.Walk();
        walk.IndexWholeFile();
        const DataFileState& data = doc->DataState;
        const bool endKnown = data.endOfDataReached || !data.dataFile;
        const int count = std::max(walk.GetDataRecordCount(), 0);
        dialog.m_recordText = platform::Format(u"%u", static_cast<unsigned>(std::max(frame->m_Workspace.m_DataRun.currentRecord, 0) + 1));
        dialog.m_highestRecord = endKnown ? static_cast<uint32_t>(count) : kOpenEndedHighest;
        dialog.m_clamp = endKnown;
        dialog.m_countText = walk.GoToCountText();
    }
    if (dialog.DoModal() != IDOK)
        return;
    if (!IsNumericText(dialog.m_recordText, true))
        return;
    RecordWalkState& state = frame->m_Workspace.m_RecordWalk;
    state.goToActive = true;
    const int32_t number = TextToInt(dialog.m_recordText);
    GoToRecord(doc, *frame, number > 0 ? number - 1 : 0);
    state.goToActive = false;
    frame->EnsureFontAndNameLists(*doc, doc->GetFirstView() ? doc->GetFirstView() : &view_);
}

void ViewRecordDisplay::OnDataFind()
{
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!frame || !doc)
        return;
    const DeferredTimerPause pause(frame);
    CDataFindContents dialog;
    dialog.m_document = doc;
    const size_t pairs = std::min(lastFindNames.size(), lastFindTexts.size());
    if (!lastFindNames.empty())
        dialog.m_fieldNames[0] = lastFindNames[0];
    if (!lastFindTexts.empty())
        dialog.m_contents[0] = lastFindTexts[0];
    for (size_t k = 1; k < pairs && k < CDataFindContents::kConditions; ++k) {
        dialog.m_fieldNames[k] = lastFindNames[k];
        dialog.m_contents[k] = lastFindTexts[k];
        dialog.m_use[k] = lastFindNames[k].empty() ? 0 : 1;
    }
    dialog.m_ignoreCase = GetWorkspace()->m_Preferences.FindIgnoreCase ? 1 : 0;
    dialog.m_matchAny = GetWorkspace()->m_Preferences.FindMatchAny ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    // The conditions in use, from the first up to the first unused or unnamed one.
    lastFindNames = {dialog.m_fieldNames[0]};
    lastFindTexts = {dialog.m_contents[0]};
    for (int k = 1; k < CDataFindContents::kConditions; ++k) {
        if (!dialog.m_use[k] || dialog.m_fieldNames[k].empty())
            break;
        lastFindNames.push_back(dialog.m_fieldNames[k]);
        lastFindTexts.push_back(dialog.m_contents[k]);
    }
    GetWorkspace()->m_Preferences.FindIgnoreCase = dialog.m_ignoreCase != 0;
    GetWorkspace()->m_Preferences.FindMatchAny = dialog.m_matchAny != 0;
    RecordMove move(view_);
    if (!move)
        return;
    DocumentRecord record(move.Doc(), move.Frame().m_Workspace);
    record.Walk().FindForward(lastFindNames, lastFindTexts, GetWorkspace()->m_Preferences.FindIgnoreCase, GetWorkspace()->m_Preferences.FindMatchAny);
    view_.InvalidateRect(nullptr);
}

bool ViewRecordDisplay::CanGoForwardInJob(CDravikDoc& doc, CMainFrame& frame)
{
    DocumentRecord record(doc, frame.m_Workspace);
    // In placement mode the sheet moves on only from the start of a duplex job.
    if (view_.multiUpPlacementMode) {
        const CVplJob* job = record.Walk().job;
        if (frame.m_Workspace.m_RecordWalk.historyPosition != 0 || !job || !job->IsDuplex())
            return false;
    }
    // The command states are not asked during an output run, so the open-ended
    // count stays the interactive one.
    return record.Walk().CanGoForward();
}

namespace {

// The command state from the walk of the view's document; none while an
// output run is in progress.
template <class Test>
void UpdateWalkState(CDravikView& view, CCmdUI& cmdUI, Test test)
{
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_Workspace.OutputRunActive)
        return;
    CDravikDoc* doc = view.GetDravikDoc();
    if (!frame || !doc) {
        cmdUI.Enable(false);
        return;
    }
    cmdUI.Enable(test(*doc, *frame));
}

}  // namespace

void ViewRecordDisplay::OnUpdateDataRewind(CCmdUI& cmdUI)
{
    UpdateWalkState(view_, cmdUI, [this](CDravikDoc& doc, CMainFrame& frame) {
        DocumentRecord record(doc, frame.m_Workspace);
        if (record.Walk().JobMode() && view_.multiUpPlacementMode)
            return false;
        return record.Walk().CanRewind();
    });
}

void ViewRecordDisplay::OnUpdateDataBack(CCmdUI& cmdUI)
{
    UpdateWalkState(view_, cmdUI, [](CDravikDoc& doc, CMainFrame& frame) {
        DocumentRecord record(doc, frame.m_Workspace);
        const RecordWalk& walk = record.Walk();
        return walk.CanGoBack() || (walk.JobMode() && frame.m_Workspace.m_RecordWalk.rewindRequested);
    });
}

void ViewRecordDisplay::OnUpdateDataForward(CCmdUI& cmdUI)
{
    UpdateWalkState(view_, cmdUI, [this](CDravikDoc& doc, CMainFrame& frame) {
        {
            DocumentRecord record(doc, frame.m_Workspace);
            if (!record.Walk().JobMode())
                return record.Walk().CanGoForward();
        }
        return CanGoForwardInJob(doc, frame);
    });
}

void ViewRecordDisplay::OnUpdateDataLast(CCmdUI& cmdUI)
{
    UpdateWalkState(view_, cmdUI, [this](CDravikDoc& doc, CMainFrame& frame) {
        return !view_.multiUpPlacementMode && DocumentRecord(doc, frame.m_Workspace).Walk().CanGoToLast();
    });
}

void ViewRecordDisplay::OnViewDataWindow()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // One window at a time: the kind of the form's data decides which.
    if (doc && PlacesFieldsByColumn(doc->DataState)) {
        view_.lineDataWindowShown = !view_.lineDataWindowShown;
        view_.delimitedDataWindowShown = false;
    } else {
        view_.delimitedDataWindowShown = !view_.delimitedDataWindowShown;
        view_.lineDataWindowShown = false;
    }
    CMainFrame* frame = GetMainFrame();
    if (doc && frame)
        ReloadDataRecordInView(view_, *doc, *frame, false);
}

void ViewRecordDisplay::OnUpdateViewDataWindow(CCmdUI& cmdUI)
{
    const bool enabled = HasDataSource(view_.GetDravikDoc());
    cmdUI.Enable(enabled);
    cmdUI.SetCheck(enabled && (view_.delimitedDataWindowShown || view_.lineDataWindowShown) ? 1 : 0);
}

void ViewRecordDisplay::OnViewFieldNames()
{
    view_.fieldNamesShown = !view_.fieldNamesShown;
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    doc->LoadCurrentDataRecord(false, true);
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRecordIndicators(doc, &view_);
}

void ViewRecordDisplay::OnUpdateViewFieldNames(CCmdUI& cmdUI)
{
    const bool enabled = HasDataSource(view_.GetDravikDoc()) && !view_.editingInPlace;
    cmdUI.Enable(enabled);
    cmdUI.SetCheck(enabled && view_.fieldNamesShown ? 1 : 0);
}

// The commands this part takes, added to the view's message map.
void ViewRecordDisplay::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_VIEW_DATA_WINDOW, &CDravikView::recordDisplay, &ViewRecordDisplay::OnViewDataWindow)
        .Update(ID_VIEW_DATA_WINDOW, &CDravikView::recordDisplay, &ViewRecordDisplay::OnUpdateViewDataWindow)
        .Command(ID_VIEW_DATA_SELECTIONS, &CDravikView::recordDisplay, &ViewRecordDisplay::OnViewFieldNames)
        .Command(ID_VIEW_FIELD_NAMES, &CDravikView::recordDisplay, &ViewRecordDisplay::OnViewFieldNames)
        .Update(ID_VIEW_FIELD_NAMES, &CDravikView::recordDisplay, &ViewRecordDisplay::OnUpdateViewFieldNames)
        .Command(ID_INSERT_DATAREWIND, &CDravikView::recordDisplay, &ViewRecordDisplay::OnDataRewind)
        .Command(ID_INSERT_DATABACK, &CDravikView::recordDisplay, &ViewRecordDisplay::OnDataBack)
        .Command(ID_INSERT_DATAFORWARD, &CDravikView::recordDisplay, &ViewRecordDisplay::OnDataForward)
        .Command(ID_DATA_GOTO, &CDravikView::recordDisplay, &ViewRecordDisplay::OnDataGoTo)
        .Command(ID_DATA_FIND, &CDravikView::recordDisplay, &ViewRecordDisplay::OnDataFind)
        .Command(ID_INSERT_DATAEND, &CDravikView::recordDisplay, &ViewRecordDisplay::OnDataLast)
        .Update(ID_INSERT_DATAREWIND, &CDravikView::recordDisplay, &ViewRecordDisplay::OnUpdateDataRewind)
        .Update(ID_INSERT_DATABACK, &CDravikView::recordDisplay, &ViewRecordDisplay::OnUpdateDataBack)
        .Update(ID_INSERT_DATAFORWARD, &CDravikView::recordDisplay, &ViewRecordDisplay::OnUpdateDataForward)
        .Update(ID_INSERT_DATAEND, &CDravikView::recordDisplay, &ViewRecordDisplay::OnUpdateDataLast);
}
