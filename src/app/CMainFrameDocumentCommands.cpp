// The document commands of the application menu and their keys: Save, Save
// As, Close, Print, the recent files and Exit, carried out on the active form.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/AppCommands.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "files/ProjectSave.h"
#include "files/SaveForms.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/profile/RecentFileList.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

void CMainFrame::OnFileSave()
{
    if (CDravikDoc* document = GetActiveDocAndView(nullptr))
        SaveProjectPages(*document);
}

void CMainFrame::OnFileSaveAs()
{
    CDravikDoc* document = GetActiveDocAndView(nullptr);
    if (!document)
        return;
    // A job is saved with its pages under a project name; a lone form under a file name.
    if (m_Workspace.m_ProjectOpen)
        OnSaveProject(*document);
    else
        ::OnFileSaveAs(*document);
}

void CMainFrame::OnUpdateActiveDocument(CCmdUI& cmdUI)
{
    // Only a form in a window is saved or printed: without one the frame's
    // own default record stands in, which is no document of the user's.
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    cmdUI.Enable(view != nullptr);
}

void CMainFrame::OnFileClose()
{
    CDravikDoc* document = GetActiveDocAndView(nullptr);
    if (!document || !SaveModified(*document))
        return;
    const bool project = m_Workspace.m_ProjectOpen;
    // CloseFormWindow asks a job's form (which saves the job's pages) before its window goes.
    if (!project && !document->OnCloseDocument())
        return;
    const bool closingBefore = std::exchange(m_ClosingDocuments, !project);
    const bool closed = CloseFormWindow(document);
    m_ClosingDocuments = closingBefore;
    if (!closed || !project)
        return;
    // The job is closed: the windows of its other forms go with it.
    m_ClosingDocuments = true;
    const std::vector<std::shared_ptr<FormWindow>> others = m_FormWindows;
    for (auto it = others.rbegin(); it != others.rend(); ++it)
        CloseFormWindow((*it)->document.get());
    m_ClosingDocuments = closingBefore;
}

bool CMainFrame::CloseLoneForms()
{
    if (m_Workspace.m_ProjectOpen)
        return true;
    while (!m_FormWindows.empty()) {
        const size_t open = m_FormWindows.size();
        MDIActivate(m_FormWindows.back()->child.get());
        OnFileClose();
        if (m_FormWindows.size() == open)
            return false;
    }
    return true;
}

void CMainFrame::OnFilePrint()
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    if (design && app_ && app_->m_Printer)
        design->printing.PrintDirect(*app_->m_Printer);
}

void CMainFrame::OnOpenRecentFile(UINT id)
{
    if (!app_)
        return;
    platform::RecentFileList& recent = app_->RecentFiles();
    const size_t index = id - ID_FILE_MRU_FILE1;
    if (index >= recent.Size())
        return;
    const CString path = recent[index];
    // A file that is gone leaves the list, as the desktop's lists do.
    if (!platform::IsExistingFile(path)) {
        recent.Remove(index);
        return;
    }
    OpenJob(app_, *this, path, false);
}

void CMainFrame::OnUpdateRecentFile(CCmdUI& cmdUI)
{
    // A job open in the window is offered to be closed when another opens.
    const size_t index = cmdUI.m_nID - ID_FILE_MRU_FILE1;
    cmdUI.Enable(app_ && index < app_->RecentFiles().Size());
}

void CMainFrame::OnAppExit()
{
    PostMessage(WM_CLOSE);
}
