#include "app/FormWindows.h"

#include <algorithm>
#include <filesystem>

#include "app/CChildFrame.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "data/CVplJob.h"
#include "core/FileNames.h"
#include "files/JobOpening.h"
#include "model/CDravikDoc.h"
#include "model/ProjectFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/profile/RecentFileList.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

// Child frames take ids from here; the view of each is the first pane.
constexpr UINT kFirstChildId = 0xFF00;
constexpr UINT kViewId = 0xE900;

// A path whole and without "." or ".." parts, so that two names of one file
// compare equal.
std::filesystem::path WholePath(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::weakly_canonical(file, error);
    return error ? file.lexically_normal() : whole;
}

// The design file a form's document stands for.
std::filesystem::path DesignFileOf(const CDravikDoc& document)
{
    if (document.DocumentPath.empty())
        return {};
    std::filesystem::path file(platform::ToOsPath(document.DocumentPath));
    if (file.is_relative())
        file = std::filesystem::path(platform::ToOsPath(GetFormsFolder(document, false))) / file;
    return WholePath(file);
}

}  // namespace

FormWindow::FormWindow() = default;

FormWindow::~FormWindow()
{
    if (view && view->IsWindow())
        view->DestroyWindow();
    if (child && child->IsWindow())
        child->DestroyWindow();
}

void CMainFrame::CreateFormWindow(FormWindow& window)
{
    CDravikDoc& document = *window.document;
    window.child = std::make_unique<CChildFrame>();
    window.view = std::make_unique<CDravikView>();
    window.child->Create(this, kFirstChildId + static_cast<UINT>(m_FormWindows.size() % 0xE0));
    window.view->Create(window.child.get(), kViewId);
    window.view->SetDocument(&document);
    window.child->SetActiveView(window.view.get());
    document.SetFirstView(window.view.get());
}

void CMainFrame::ShowFormWindow(const std::shared_ptr<FormWindow>& window, const CString& shown)
{
    CDravikDoc& document = *window->document;
    window->child->SetWindowText(CString(FileNamePart(shown)));
    m_MdiTabs.push_back(window->child.get());
    m_FormWindows.push_back(window);
    m_TabDocumentList.push_back(&document);
    if (!m_CurrentDesignView)
        m_CurrentDesignView = window->view.get();
    m_Workspace.AddOpenDocument(&document);
    m_Workspace.RegisterFormDocument(&document, shown);
    m_NoDocument = false;
    // The view lays its page out for the loaded form, then its frame comes
    // to the front and the panes follow the view.
    window->view->OnInitialUpdate();
    MDIActivate(window->child.get());
}

CDravikDoc* CMainFrame::CreateNewFormDocument()
{
    auto window = std::make_shared<FormWindow>();
    window->document = std::make_unique<CDravikDoc>();
    CDravikDoc& document = *window->document;
    document.Job = m_Workspace.m_VplJob;
    CreateFormWindow(*window);
    document.OnNewDocument();
    ShowFormWindow(window, u"Untitled");
    return &document;
}

FormWindow* CMainFrame::LoneFormWindowOn(std::u16string_view path)
{
    if (m_Workspace.m_ProjectOpen || path.empty())
        return nullptr;
    const std::filesystem::path wanted = WholePath(platform::ToOsPath(path));
    for (const std::shared_ptr<FormWindow>& window : m_FormWindows)
        if (window->document && DesignFileOf(*window->document) == wanted)
            return window.get();
    return nullptr;
}

CDravikDoc* CMainFrame::OpenFormDocument(std::u16string_view path)
{
    const std::optional<int64_t> size = platform::FileSize(path);
    if (!size || *size <= 0)
        return nullptr;
    if (!m_Workspace.BatchCreation) {
        // One window edits a file: a form open on its own comes to the
        // front rather than being read into a second window, and the forms
        // open on their own close before a job opens (the job's tabs may
        // hold their files, and the frame has one job for all of them).
        if (HasExtension3(CString(path), u"HVJ")) {
            if (!CloseLoneForms())
                return nullptr;
        } else if (FormWindow* open = LoneFormWindowOn(path)) {
            MDIActivate(open->child.get());
            return open->document.get();
        }
    }
    const bool projectOpen = m_Workspace.m_ProjectOpen;
    auto window = std::make_shared<FormWindow>();
    window->document = std::make_unique<CDravikDoc>();
    CDravikDoc& document = *window->document;
    document.Job = m_Workspace.m_VplJob;
    CString openPath(path);
    // A second job is refused by the read, without the sharing question.
    if (!(HasExtension3(openPath, u"HVJ") && m_Workspace.m_ProjectOpen))
        CheckFileSharingOnOpen(document, openPath);
    const bool job = HasExtension3(openPath, u"HVJ");
    // As the document template does, the read finds the view it loads for
    // (its data file opened, its pictures attached). A batch reads without
    // one: it binds the data of the forms it composes itself.
    const bool batch = m_Workspace.BatchCreation;
    if (!batch)
        CreateFormWindow(*window);
    if (!document.OnOpenDocument(openPath)) {
        m_Workspace.m_ProjectOpen = projectOpen;
        return nullptr;
    }
    // Opening a job opens the project; a form leaves it as it was.
    if (!job)
        m_Workspace.m_ProjectOpen = projectOpen;
    if (batch)
        CreateFormWindow(*window);
    // A job's tab shows, and is registered under, its first form.
    ShowFormWindow(window, document.DocumentPath.empty() ? openPath : document.DocumentPath);
    // What the user opened heads the recent-file list, as the document template's open does.
    if (app_)
        app_->RecentFiles().Add(openPath);
    if (job)
        OpenJobForms(document, m_ProjectRootOverride);
    return &document;
}

bool CMainFrame::CloseFormWindow(const CDravikDoc* document)
{
    const auto found = std::find_if(m_FormWindows.begin(), m_FormWindows.end(),
                                    [document](const auto& window) { return window->document.get() == document; });
    if (found == m_FormWindows.end())
        return false;
    // Closing the job's form closes the job too, as File Close does, so that
    // the next job can open (a batch opens one after the other).
    if (!m_ClosingDocuments && m_Workspace.m_ProjectOpen && !(*found)->document->OnCloseDocument())
        return false;
    const std::shared_ptr<FormWindow> window = *found;
    m_FormWindows.erase(found);
    std::erase(m_MdiTabs, window->child.get());
    if (MDIGetActive() == window->child.get())
        MDIActivate(m_MdiTabs.empty() ? nullptr : m_MdiTabs.back());
    for (size_t i = 0; i < m_TabViews.size(); ++i) {
        if (m_TabViews[i] == window->view.get()) {
            m_TabViews[i] = nullptr;
            m_TabDocuments[i] = nullptr;
        }
    }
    if (m_CurrentDesignView == window->view.get())
        m_CurrentDesignView = m_FormWindows.empty() ? nullptr : m_FormWindows.back()->view.get();
    ReplaceDocumentReferences(*this, document);
    m_Workspace.RemoveOpenRecord(document->DocumentPath, document->FormKey);
    m_NoDocument = true;
    if (m_FormWindows.empty())
        ClearSelectionBoxes();
    return true;
}

void CMainFrame::ClearSelectionBoxes()
{
    // Nothing is selected with no form open: the boxes keep nothing of the last one.
    SetRibbonFontName(u"");
    ResetRibbonCombo(ID_SELECT_FONT_SIZE, false);
    ClearRibbonEditText(ID_SELECT_FONT_SIZE);
    for (const UINT id : {ID_FORMAT_X, ID_FORMAT_Y, ID_FORMAT_WIDTH, ID_FORMAT_HEIGHT, ID_FORMAT_COLUMN})
        ClearRibbonEditText(id);
}

void CMainFrame::AddRecentFile(std::u16string_view path)
{
    if (app_)
        app_->RecentFiles().Add(path);
}

void CMainFrame::FormFilesRenamed()
{
    for (const std::shared_ptr<FormWindow>& window : m_FormWindows)
        if (window->child && !window->document->DocumentPath.empty())
            window->child->SetWindowText(CString(FileNamePart(window->document->DocumentPath)));
}

CDravikDoc* ReplaceDocumentReferences(CMainFrame& frame, const CDravikDoc* document)
{
    Workspace& workspace = frame.m_Workspace;
    CDravikDoc* standAlone = workspace.m_DefaultDoc.get();
    if (!document || document == standAlone)
        return nullptr;
    // The frame's lists hold open forms only: the closed one leaves them
    // rather than being replaced by the stand-alone document.
    for (size_t i = 0; i < frame.m_TabDocuments.size(); ++i) {
        if (frame.m_TabDocuments[i] == document) {
            frame.m_TabDocuments[i] = nullptr;
            frame.m_TabViews[i] = nullptr;
        }
    }
    std::erase(frame.m_TabDocumentList, document);
    frame.ReleaseDataPaneOf(document);
    workspace.RemoveOpenDocument(document);
    if (workspace.m_CurrentDocument == document)
        workspace.m_CurrentDocument = nullptr;
    // The application's reference falls back to the stand-alone document.
    if (CDravikApp* app = frame.App(); app && app->m_ReferenceDoc == document)
        app->m_ReferenceDoc = nullptr;
    return standAlone;
}
