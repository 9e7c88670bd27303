// New over an open job: the job window adds a form to the job, and the form
// opens in a tab of its own beside the job's other forms.

#include <algorithm>
#include <memory>

#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "model/ProjectFolders.h"
#include "files/DesignDataCheck.h"
#include "files/AddNewForm.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "job/JobFormNames.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "view/CDravikView.h"

namespace {

// Puts back what the job window held before it served the new tab.
class AddFormWindowScope {
public:
    explicit AddFormWindowScope(JobWindowState& window)
        : window_(window), document_(window.document), job_(window.job), lastLoaded_(window.lastLoaded),
          dataFileName_(window.dataFileName)
    {
    }
    ~AddFormWindowScope()
    {
        window_.document = document_;
        window_.job = job_;
        window_.lastLoaded = lastLoaded_;
        window_.dataFileName = dataFileName_;
    }
    AddFormWindowScope(const AddFormWindowScope&) = delete;
    AddFormWindowScope& operator=(const AddFormWindowScope&) = delete;

private:
    JobWindowState& window_;
    CDravikDoc* document_;
    CVplJob* job_;
    JobTreePair lastLoaded_;
    CString dataFileName_;
};

// The added form's records, in the job's list and in its sets, take the side.
void SetAddedFormSide(CVplJob& job, std::u16string_view name, int16_t side)
{
    for (const std::shared_ptr<_form_record>& form : job.formRecords)
        if (form && platform::EqualsNoCase(form->name, name))
            form->placement.orientation = side;
    for (JobSet& set : job.jobSets)
        for (_form_record& form : set.forms)
            if (platform::EqualsNoCase(form.name, name))
                form.placement.orientation = side;
}

}  // namespace

CDravikDoc* CMainFrame::AddFormToOpenJob(CVplJob& job, int16_t side)
{
    CDravikDoc* shown = GetActiveDocAndView(nullptr);
    if (!shown)
        return CreateNewFormDocument();
    auto window = std::make_shared<FormWindow>();
    window->document = std::make_unique<CDravikDoc>();
    CDravikDoc& document = *window->document;
    document.Job = &job;
    CreateFormWindow(*window);
    document.OnNewDocument();
    // The new page has the page, the data and the settings of the form in
    // front, and none of its objects.
    const bool shownModified = shown->IsModified();
    document.CopyFromRecord(*shown, true, kCopyNoObjects);
    document.DocumentPath.clear();
    document.Job = &job;
    // The shown form's key would make the new page's changes that form's.
    document.FormKey = -1;
    // The copy marked the new page under that key for a moment: the shown
    // form's unsaved edits keep their mark, so that Save writes them.
    shown->SetModifiedFlag(shownModified);

    const CString name = NextUnusedJobFormName(shown, m_Workspace.m_Preferences.FormCount);
    {
        JobWindowState& jobWindow = m_Workspace.m_JobWindow;
        const AddFormWindowScope scope(jobWindow);
        jobWindow.document = &document;
        jobWindow.job = &job;
        // After the job's last form, as its tab comes after the others.
        const int setIndex = std::max<int>(jobWindow.lastLoaded.jobSetIndex, 0);
        jobWindow.lastLoaded.position =
            static_cast<int16_t>(static_cast<int>(CollectJobFormsInOrder(job, setIndex).size()) - 1);
        jobWindow.dataFileName = document.DataSettings.dataFileName;
        AddFormToJobWindow(jobWindow, name);
    }
    SetAddedFormSide(job, name, side);
    job.changed = true;

    document.DocumentPath = platform::JoinPath(GetFormsFolder(document, false), name);
    document.SetPathName(document.DocumentPath);
    document.JobChanged = 1;
    // The job's data, opened as a form of the job opens it.
    CheckDesignDataFile(document);
    if (document.DataState.dataFile)
        document.LoadCurrentDataRecord(false, true);
    ShowFormWindow(window, document.DocumentPath);
    // The tab works on the record the job window made for the form. The
    // page is new: it is written when the user saves it.
    int entry = -1;
    if (OrvexDoc_struct* record =
            m_Workspace.FindOpenRecordByPath(m_Workspace.ResolveFormFileNameForDisplay(document.DocumentPath), &entry)) {
        document.FormKey = m_Workspace.OpenRecords()[entry].key;
        record->FormKey = document.FormKey;
    }
    document.SetModifiedFlag(true);
    if (auto* view = dynamic_cast<CDravikView*>(window->view.get()); view && view->zoomScroll.zoomStep != ViewZoomScroll::kZoomFitPage)
        view->zoomScroll.OnZoomFitToWindow();
    return &document;
}
