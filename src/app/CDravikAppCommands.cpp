// The application's commands that exist with or without an open form: New,
// Open job and the template wizard.

#include <memory>
#include <new>
#include <optional>

#include "app/AppCommands.h"
#include "app/CAboutDlg.h"
#include "app/ArchiveCommands.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CreateFormFromTemplate.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "data/CVplJob.h"
#include "model/JobNames.h"
#include "job/JobFormList.h"
#include "job/JobPaperOrientation.h"
#include "data/JobWindowState.h"
#include "job/ui/NewProjectCommand.h"
#include "files/SaveForms.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/Path.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

constexpr UINT kOpenJobCommand = 57601;
constexpr UINT kTemplateWizardCommand = 33496;

}  // namespace

bool EnterNewFormIntoJob(CDravikApp* app, CMainFrame& frame, CDravikDoc& document, CVplJob& job, CString name,
                         bool rotate)
{
    if (name.empty())
        name = CString(SplitFileExtension(FileNamePart(document.DocumentPath)).name);
    document.Job = &job;
    job.name = name;
    const CString path = platform::JoinPath(GetFormsFolder(document, false), name + u".hvj");
    if (!job.WriteJobFile(&document, path))
        return false;
    // The form the template wizard made stays that template's form once
    // reopened: its kind, number, feed and title.
    const int32_t templateType = document.TemplateType, templateNumber = document.TemplateNumber;
    const uint32_t feedCode = document.FeedCode;
    const CString title = document.Title;
    frame.CloseFormWindow(&document);
    if (!OpenJob(app, frame, path, false))
        return false;
    if (!frame.m_FormWindows.empty() && frame.m_FormWindows.back()->document) {
        CDravikDoc& reopened = *frame.m_FormWindows.back()->document;
        reopened.TemplateType = templateType;
        reopened.TemplateNumber = templateNumber;
        reopened.FeedCode = feedCode;
        reopened.Title = title;
    }
    // The new job is the job window's, as after a template's New Job: its
    // forms show in the job tree.
    if (CVplJob* opened = frame.m_Workspace.m_VplJob)
        frame.m_Workspace.m_JobWindow.MakeJobCurrent(*opened);
    if (rotate && !frame.m_FormWindows.empty()) {
        if (auto* view = dynamic_cast<CDravikView*>(frame.m_FormWindows.back()->view.get())) {
            if (job.pageSetup.flags & MultiUpSettings_record::kPortrait)
                view->rotation.OnDesignRotation90CW();
            else
                view->rotation.OnDesignRotation90CCW();
        }
    }
    return true;
}

const MessageMap& CDravikApp::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDravikApp>(CCmdTarget::ClassMessageMap())
        .Command(ID_FILE_NEW, &CDravikApp::OnFileNew)
        .Update(ID_FILE_NEW, &CDravikApp::OnUpdateFileNew)
        .Command(kOpenJobCommand, &CDravikApp::OnFileOpen)
        .Update(kOpenJobCommand, &CDravikApp::OnUpdateFileOpen)
        .Command(kTemplateWizardCommand, &CDravikApp::OnTemplateWizard)
        .Update(kTemplateWizardCommand, &CDravikApp::OnUpdateTemplateWizard)
        .Command(ID_FILE_OPENARCHIVE, &CDravikApp::OnOpenArchive)
        .Update(ID_FILE_OPENARCHIVE, &CDravikApp::OnUpdateOpenArchive)
        .Command(ID_APP_ABOUT, &CDravikApp::OnAppAbout);
    return map;
}

void CDravikApp::OnFileNew()
{
    CMainFrame* frame = m_MainFrame;
    if (!frame)
        return;
    if (frame->m_SkipNextNew) {
        frame->m_SkipNextNew = false;
        return;
    }
    ++frame->m_NewCount;
    Workspace& workspace = frame->m_Workspace;
    if (CVplJob* job = ActiveJob(workspace)) {
        // The new form joins the open job on the job's side, under the next
        // free form name, so that saving the job keeps it.
        const CDravikDoc* named = workspace.m_CurrentDocument ? workspace.m_CurrentDocument
                                                               : workspace.m_DefaultDoc.get();
        if (job->name.empty() && named)
            job->name = MakeNewJobName(*named, false);
        const auto side = static_cast<int16_t>(ResolveJobOrientation(*job, job->defaultOrientation));
        frame->AddFormToOpenJob(*job, side);
        return;
    }
    CDravikDoc* previous = workspace.m_CurrentDocument;
    CDravikDoc* document = frame->CreateNewFormDocument();
    if (!document)
        return;
    if (!workspace.m_VplJob) {
        try {
            workspace.m_AllJobs.push_back(std::make_shared<CVplJob>());
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"CVplJob in OnFileNew");
            return;
        }
        workspace.m_VplJob = workspace.m_AllJobs.back().get();
        workspace.m_OwnsVplJob = true;
    }
    workspace.m_CurrentDocument = document;
    document->Job = workspace.m_VplJob;
    const auto giveUp = [&] {
        frame->CloseFormWindow(document);
        workspace.m_CurrentDocument = previous;
    };
    bool rotate = false;
    bool outsideJob = false;
    CString name;
    if (m_TemplateWizard) {
        auto templateType = static_cast<uint32_t>(m_TemplateType);
        const bool created = CreateFormFromTemplate(*document, *frame, templateType, rotate, name);
        m_TemplateType = static_cast<int>(templateType);
        if (!created) {
            giveUp();
            return;
        }
        // The form is written at once: the job that opens next reads it.
        SaveFormFile(nullptr, *document, nullptr, 7, SplitFileExtension(FileNamePart(document->DocumentPath)).name,
                     false, 0);
    } else {
        // "New Project Settings", then the project's page, name and design
        // files, the new form the job's first.
        const std::optional<NewJobSetupResult> setup = RunNewJobSetup(*document, workspace, workspace.m_VplJob);
        if (!setup) {
            giveUp();
            return;
        }
        // The process's current folder is left alone: nothing here reads
        // relative paths.
        if (!setup->unchanged)
            document->SetModifiedFlag(true);
        outsideJob = setup->outsideJob;
        name = workspace.m_ProjectName;
    }
    CVplJob* job = m_TemplateWizard ? document->Job : workspace.m_VplJob;
    if (outsideJob || !job) {
        if (document->IsModified()) {
            SaveForm(*document);
            if (auto* view = dynamic_cast<CDravikView*>(document->GetFirstView()))
                view->zoomScroll.OnZoomFitToWindow();
        }
        workspace.m_CurrentDocument = previous;
        return;
    }
    // The form is reopened as its job's; closing its window clears the
    // frame's references to it.
    EnterNewFormIntoJob(this, *frame, *document, *job, name, rotate);
    // The job's opening closes the forms open on their own: a document
    // remembered from before is restored only while it is still open.
    bool previousOpen = previous == nullptr;
    int position = 0;
    while (CDravikDoc* open = workspace.NextOpenDocument(position))
        previousOpen = previousOpen || open == previous;
    if (previousOpen)
        workspace.m_CurrentDocument = previous;
}

void CDravikApp::OnTemplateWizard()
{
    m_TemplateWizard = true;
    OnFileNew();
    m_TemplateWizard = false;
}

void CDravikApp::OnFileOpen()
{
    if (m_MainFrame && m_MainFrame->m_Workspace.m_DefaultDoc)
        OpenJobFiles(this, *m_MainFrame, *m_MainFrame->m_Workspace.m_DefaultDoc);
}

void CDravikApp::OnUpdateFileNew(CCmdUI& cmdUI)
{
    CMainFrame* frame = m_MainFrame;
    if (!frame || !ActiveJob(frame->m_Workspace)) {
        cmdUI.Enable(true);
        return;
    }
    // A job's form in front of its tabs stands where the job window's
    // selected form would.
    const int position = frame->m_Workspace.m_JobWindow.jobFormPosition;
    cmdUI.Enable(position >= 0 || position == -2 || frame->GetActiveDocAndView(nullptr) != nullptr);
}

void CDravikApp::OnUpdateFileOpen(CCmdUI& cmdUI)
{
    cmdUI.Enable(!m_MainFrame || !m_MainFrame->m_Workspace.m_JobWindow.job);
}

void CDravikApp::OnUpdateTemplateWizard(CCmdUI& cmdUI)
{
    cmdUI.Enable(!m_MainFrame || m_MainFrame->m_NoDocument);
}

void CDravikApp::OnOpenArchive()
{
    if (m_MainFrame)
        OpenArchiveCommand(this, *m_MainFrame);
}

void CDravikApp::OnUpdateOpenArchive(CCmdUI& cmdUI)
{
    // Off while the Welcome Menu's Create PDF runs its jobs.
    const Workspace* workspace = m_MainFrame ? &m_MainFrame->m_Workspace : nullptr;
    cmdUI.Enable(!workspace
                 || (!workspace->m_ProjectOpen && m_MainFrame->m_NoDocument && !workspace->BatchCreation));
}

void CDravikApp::OnAppAbout()
{
    const DeferredTimerPause paused(m_MainFrame);
    const Workspace* workspace = m_MainFrame ? &m_MainFrame->m_Workspace : nullptr;
    CAboutDlg dialog(workspace ? workspace->UserFolder : CString(), workspace && workspace->m_UserFolderIsPublic,
                     m_MainFrame);
    dialog.DoModal();
}
