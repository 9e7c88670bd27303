// Switching between the tabs of a job and closing the other forms.

#include <algorithm>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "core/FileNames.h"
#include "files/ProjectCommands.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWaitCursor.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Moves the frame from one job tab to another and closes all forms but one. OnChangeActiveTab
// saves the form left behind into its open record, hands the design rotation over, steps the data
// records when pages follow them, and then activates the new tab. The tab arrays remember which
// view and document each tab showed. CloseOtherDocuments sets m_ClosingDocuments, which keeps tab
// changes during the closing from stepping through records.
constexpr int kPagesWithoutJob = 9999;

CDravikDoc* DocumentOf(CView* view)
{
    return view ? dynamic_cast<CDravikDoc*>(view->GetDocument()) : nullptr;
}

int JobPageCount(const CDravikDoc* document)
{
    // Without a job the large count leaves the number of record steps to the tab distance.
    return document && document->Job ? static_cast<int>(document->Job->formEntries.size()) : kPagesWithoutJob;
}

}  // namespace

// Returns 1 only when it merely recorded the tab and then activated the first tab of an open
// project; a full switch returns 0.
int CMainFrame::OnChangeActiveTab(int index, int tabCount)
{
    // A first change, a tab closed or a tab beyond the arrays only records where things stand.
    if (m_CurrentTab < 0 || tabCount < m_TabsSeen || index >= kJobTabSlots || index < 0) {
        m_CurrentTab = index;
        m_TabsSeen = tabCount;
        if (index == 0 && m_Workspace.m_ProjectOpen) {
            ActivateDocumentTab(nullptr, 0, false);
            return 1;
        }
        return 0;
    }

    CView* view = m_CurrentDesignView;
    CDravikDoc* shown = nullptr;
    if (view) {
        shown = DocumentOf(view);
        if (!shown && index < static_cast<int>(m_TabDocumentList.size()))
            shown = m_TabDocumentList[static_cast<size_t>(index)];
        // The flag is cleared before the call so that a nested tab change does not prepare again,
        // and after it to drop a flag set meanwhile.
        if (m_TabChanged && tabCount > 1) {
            m_TabChanged = false;
            PrepareTabChange(tabCount);
            m_TabChanged = false;
        }
        if (!m_Workspace.m_CurrentDocument)
            m_Workspace.m_CurrentDocument = shown;
        // A slot is filled on the first visit only; later visits keep the recorded view and
        // document.
        if (!m_TabViews[static_cast<size_t>(index)]) {
            m_TabViews[static_cast<size_t>(index)] = view;
            m_TabDocuments[static_cast<size_t>(index)] = shown;
        }
    }
    m_TabsSeen = tabCount;
    // Every recorded design view drops its selection, not only the one being left.
    for (CView* recorded : m_TabViews)
        if (auto* design = dynamic_cast<CDravikView*>(recorded))
            if (CDravikDoc* document = DocumentOf(design))
                design->jobCommands.ClearSelectionForTabChange(*document);

    const int previous = m_CurrentTab;
    const bool guarded = std::any_of(std::begin(m_SwitchGuards), std::end(m_SwitchGuards), [](bool on) { return on; });
    // When a guard is on, no form state or rotation moves, but the new tab is still recorded at
    // the end.
    if (view && !guarded && index != previous && previous < kJobTabSlots) {
        // The form left behind keeps its state in its record: the form its
        // tab showed, which need not be the frame's current document.
        CDravikDoc* left = m_Workspace.m_CurrentDocument;
        if (previous >= 0 && previous < static_cast<int>(m_TabDocumentList.size()) && m_TabDocumentList[static_cast<size_t>(previous)])
            left = m_TabDocumentList[static_cast<size_t>(previous)];
        // A negative key means that there is no open record to save into.
        if (left && left->FormKey >= 0) {
            const int entry = m_Workspace.FindOpenRecordIndex(FileNamePart(left->DocumentPath), left->FormKey);
            if (entry >= 0 && m_Workspace.OpenRecords()[entry].record) {
                m_Workspace.OpenRecords()[entry].record->FormKey = entry;
                CopyDocumentToRecord(*m_Workspace.OpenRecords()[entry].record, *left, 1);
            }
        }
        if (m_Workspace.m_ProjectOpen && shown)
            AllocateVplJob(&m_Workspace, shown->Job);
        // Both flags stay on until the end of this block, so a return added in between would have
        // to clear them.
        m_Switching[0] = m_Switching[1] = true;
        if (auto* current = dynamic_cast<CDravikView*>(view))
            current->jobCommands.EndViewTracking();
        // The design rotation follows the user from tab to tab: the view
        // left behind is shown upright again.
        auto* newView = dynamic_cast<CDravikView*>(m_TabViews[static_cast<size_t>(index)]);
        auto* previousView =
            previous >= 0 ? dynamic_cast<CDravikView*>(m_TabViews[static_cast<size_t>(previous)]) : nullptr;
        // Both rotations are read before the old view is set upright: two slots can hold the same
        // view, whose rotation would then be lost.
        const int keptRotation = newView ? newView->designRotation : 0;
        const int previousRotation = previousView ? previousView->designRotation : 0;
        if (previousRotation != 0)
            previousView->rotation.OnDesignRotationNormal();
        if (CDravikDoc* recorded = m_TabDocuments[static_cast<size_t>(index)])
            m_Workspace.m_CurrentDocument = recorded;

        if (!m_ClosingDocuments && m_Workspace.m_PageFollowsRecord) {
            // From tab 1 to tab 4 the forward command goes out three times, from tab 4 to tab 2
            // the back command twice. A job with 2 forms allows 3 steps at most.
            const int steps = index - previous;
            const UINT command = steps > 0 ? ID_INSERT_DATAFORWARD : ID_INSERT_DATABACK;
            const int limit = JobPageCount(m_Workspace.m_CurrentDocument) + 1;
            for (int i = 0; i < std::min(std::abs(steps), limit); ++i)
                view->OnCmdMsg(command, 0, nullptr);
        }

        CView* activeView = nullptr;
        if (CDravikDoc* active = GetActiveDocAndView(&activeView); active && active->Job) {
            // The page counter follows moves to a neighbouring tab only; a longer jump leaves it
            // alone.
            if (index == previous + 1)
                ++m_Workspace.m_JobPageCounter;
            else if (index == previous - 1)
                --m_Workspace.m_JobPageCounter;
            // A form carries no job-entry value over: the document keeps none.
            active->RefreshDataDisplay();
        }
        // The new view's own rotation wins; only when it is 0 does the rotation of the tab left
        // behind carry over.
        if (newView)
            newView->rotation.ApplyDesignRotation(keptRotation != 0 ? keptRotation : previousRotation);
        // m_CurrentTab is compared afresh, so a tab change already recorded by the calls above is
        // not repeated.
        if (index != m_CurrentTab)
            ActivateDocumentTab(nullptr, index, false);
        if (m_Workspace.m_CurrentDocument && m_Workspace.m_CurrentDocument->FormKey >= 0) {
            const int entry = m_Workspace.FindOpenRecordIndex(FileNamePart(m_Workspace.m_CurrentDocument->DocumentPath),
                                                  m_Workspace.m_CurrentDocument->FormKey);
            // The wide key and its 16-bit copy are set together to stay in step.
            m_Workspace.m_RecordKey = entry;
            m_Workspace.m_RecordKey16 = static_cast<int16_t>(entry);
        }
        if (auto* current = dynamic_cast<CDravikView*>(view))
            current->jobCommands.ClearDragState();
        m_Switching[0] = m_Switching[1] = false;
    }
    m_CurrentTab = index;
    // Reloaded only for a form that has a data file, by name or already open.
    if (shown && (!shown->DataState.dataFileName.empty() || shown->DataState.dataFile))
        shown->LoadCurrentDataRecord(false, true);
    return 0;
}

void CMainFrame::CloseOtherDocuments(const CDravikDoc* keep)
{
    CWaitCursor wait;
    const int remembered = m_CurrentTab;
    m_ClosingDocuments = true;
    bool closed = false;
    // A project document's own close closes the whole project: while a kept
    // form stays in the open project the others close nested, leaving it.
    const bool keepProject = keep && m_Workspace.m_ProjectOpen;
    // Closing changes m_FormWindows, so the loop runs over a copy, whose shared pointers also keep
    // the windows alive meanwhile.
    const std::vector<std::shared_ptr<FormWindow>> windows = m_FormWindows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        CDravikDoc* document = (*it)->document.get();
        if (document == keep)
            continue;
        // A form outside a project is asked here.
        if (!SaveModified(*document))
            continue;
        const int32_t nested = m_Workspace.m_NestedCloseCount;
        if (keepProject)
            ++m_Workspace.m_NestedCloseCount;
        const bool mayClose = document->OnCloseDocument();
        // Put back to the saved value whether or not the document agreed to close.
        m_Workspace.m_NestedCloseCount = nested;
        if (!mayClose)
            continue;
        // The call stands first so that it still runs once closed is true.
        closed = CloseFormWindow(document) || closed;
    }
    // The old tab may be gone: with tab 5 remembered and one tab left, tab 0 is activated.
    if (closed && remembered >= 0)
        ActivateDocumentTab(nullptr, std::min(remembered, GetMdiTabCount() - 1), false);
    m_Workspace.m_JobFormNames.clear();
    m_ClosingDocuments = false;
}
