// Services of the main frame that the rest of the program calls.

#include <algorithm>
#include <cstdlib>

#include "app/CChildFrame.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CStartupMenu.h"
#include "app/UserGuide.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "core/FileNames.h"
#include "fonts/FrameFontTables.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "core/MessageBoxes.h"
#include "job/ui/CopyViewDisplayState.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileStore.h"
#include "platform/shell/Process.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CView.h"
#include "platform/ui/HelpContentsDialog.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"

namespace {

// The face saved with the settings as the ribbon's current font.
CString SavedRibbonFontName(CDravikApp* app)
{
    return app ? app->Profile().GetProfileString(g_SettingsSection, u"Font Name", u"Helvetica") : CString(u"Helvetica");
}

constexpr std::u16string_view kStandardPostScriptFamilies[] = {
    u"Courier", u"Helvetica", u"Symbol", u"Times", u"ZapfDingbats",
};

// The program of that name along PATH.
std::optional<CString> FindOnPath(std::u16string_view program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    const CString folders = platform::Utf8ToUtf16(path);
    size_t start = 0;
    while (start <= folders.size()) {
        const size_t end = std::min(folders.find(u':', start), folders.size());
        if (end > start) {
            const CString candidate = platform::JoinPath(std::u16string_view(folders).substr(start, end - start), program);
            if (platform::IsExistingFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

CDravikDoc* CMainFrame::GetActiveDocAndView(CView** view)
{
    if (view)
        *view = nullptr;
    CMDIChildWnd* child = MDIGetActive();
    if (child && child->GetActiveView()) {
        if (view)
            *view = child->GetActiveView();
        return dynamic_cast<CDravikDoc*>(child->GetActiveView()->GetDocument());
    }
    return m_Workspace.m_DefaultDoc.get();
}

int CMainFrame::PumpMessages()
{
    // The loop offers each message to its window's pre-translation first; the
    // application has none of its own, and its idle work (command states) is
    // the window host's, which refreshes every shown window after each pump.
    platform::UiSession* session = platform::UiSession::CurrentOrNull();
    return session && session->Loop().PumpMessages() ? 1 : 0;
}

bool CMainFrame::KnowsPdfReader() const
{
    return !m_Workspace.m_AcrobatFolder.empty() || !m_Workspace.m_ReaderFolder.empty() || m_Workspace.m_AcrobatVersion > 0 ||
           m_Workspace.m_ReaderVersion > 0 || FindOnPath(kDesktopOpener).has_value();
}

CString CMainFrame::GetPdfReaderPath(const CDravikDoc* document, CString& path, CString& name) const
{
    path.clear();
    name.clear();
    // The reader is the workspace's: a document keeps no reader folder of its own.
    (void)document;
    const auto adobe = [&](const CString& folder, std::u16string_view program, std::u16string_view title) {
        path = platform::JoinPath(folder, program);
        name = title;
    };
    if (!m_Workspace.m_AcrobatFolder.empty()) {
        if (!m_Workspace.m_ReaderFolder.empty() && m_Workspace.m_ReaderVersion > m_Workspace.m_AcrobatVersion)
            adobe(m_Workspace.m_ReaderFolder, u"AcroRd32.exe", u"AcroRd32");
        else
            adobe(m_Workspace.m_AcrobatFolder, u"Acrobat.exe", u"Acrobat");
    } else if (!m_Workspace.m_ReaderFolder.empty()) {
        adobe(m_Workspace.m_ReaderFolder, u"AcroRd32.exe", u"AcroRd32");
    } else if (const auto opener = FindOnPath(kDesktopOpener)) {
        // No registry here: the desktop's opener shows the file.
        path = *opener;
        name = kDesktopOpener;
    } else {
        ShowOkBox(u"Unable to view PDF because a PDF reader (such as Adobe Acrobat or Adobe Reader) has not been "
                  u"located",
                  CString(), platform::MessageIcon::Stop);
    }
    return name;
}

int CMainFrame::GetMdiTabCount() const
{
    return static_cast<int>(m_MdiTabs.size());
}

bool CMainFrame::ActivateDocumentTab(CDravikDoc** document, int position, bool carryViewState)
{
    if (m_MdiTabs.empty())
        return false;
    const int count = static_cast<int>(m_MdiTabs.size());
    // Tab ids count from 1 in tab order, unless the numbering table renames them.
    std::vector<int> ids(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ids[static_cast<size_t>(i)] = m_TabNumbersInUse ? m_TabNumbers[static_cast<size_t>(i) % m_TabNumbers.size()] : i + 1;
    int index = position;
    if (position >= 0 && position < count) {
        const auto found = std::find(ids.begin(), ids.end(), position + 1);
        if (found != ids.end())
            index = static_cast<int>(found - ids.begin());
    }
    if (index < 0 || index >= count)
        return false;
    CView* oldView = nullptr;
    CDravikDoc* oldDocument = carryViewState ? GetActiveDocAndView(&oldView) : nullptr;
    auto* oldDesign = dynamic_cast<CDravikView*>(oldView);
    // Placement mode is left on the old view and taken up again on the new one.
    const bool placing = oldDesign && oldDocument && oldDesign->multiUpPlacementMode;
    if (placing)
        oldDesign->placementSheet.LeavePlacementMode(*oldDocument);
    m_CurrentTab = index;
    CChildFrame* child = m_MdiTabs[static_cast<size_t>(index)];
    MDIActivate(child);
    CView* newView = child ? child->GetActiveView() : nullptr;
    auto* newDocument = newView ? dynamic_cast<CDravikDoc*>(newView->GetDocument()) : nullptr;
    if (document)
        *document = newDocument;
    auto* newDesign = dynamic_cast<CDravikView*>(newView);
    if (!carryViewState) {
        if (newDocument && !m_Workspace.m_LoadingJob)
            newDocument->LoadCurrentDataRecord(false, false);
        return true;
    }
    if (newDesign && oldDesign && newDesign != oldDesign && newDocument && oldDocument) {
        CopyViewDisplayState(*newDesign, *oldDesign);
        RecalcLayout();
        if (placing)
            newDesign->placementSheet.EnterPlacementMode(*newDocument);
        newDesign->InvalidateRect(nullptr);
        m_CurrentDesignView = newDesign;
        EnsureFontAndNameLists(*newDocument, newDesign);
    }
    return true;
}

void CMainFrame::PrepareTabChange(int count)
{
    m_TabChanged = true;
    m_TabNumbersInUse = true;
    if (count > 1)
        m_CurrentTab = count - 1;
}

void CMainFrame::InsertStandardFonts(RibbonComboBox& box, const CString& wantedName, const CStringArray& systemFonts)
{
    CStringArray merged;
    merged.reserve(systemFonts.size() + std::size(kStandardPostScriptFamilies));
    size_t next = 0;  // the next family not yet placed
    for (const CString& item : systemFonts) {
        while (next < std::size(kStandardPostScriptFamilies)) {
            const int order = platform::CompareNoCase(kStandardPostScriptFamilies[next], item);
            if (order > 0)
                break;
            if (order < 0)
                merged.emplace_back(kStandardPostScriptFamilies[next]);
            ++next;  // an equal item places the family without a second entry
        }
        merged.push_back(item);
    }
    for (; next < std::size(kStandardPostScriptFamilies); ++next)
        merged.emplace_back(kStandardPostScriptFamilies[next]);

    box.items = std::move(merged);
    const auto wanted = std::find(box.items.begin(), box.items.end(), wantedName);
    box.text = wanted != box.items.end() ? wantedName : CString(u"Arial");
    box.dropDownHeight = 600;
}

void CMainFrame::FillRibbonFontBox()
{
    InsertStandardFonts(m_Ribbon.Combo(106), SavedRibbonFontName(app_),
                        RibbonFontFamilies(m_Workspace.m_SystemFontNames));
}

void CMainFrame::RefreshRibbonFontList()
{
    if (m_Workspace.OutputRunActive)
        return;
    FillRibbonFontBox();
}

void CMainFrame::RestoreRibbonFontName()
{
    if (m_Workspace.OutputRunActive)
        return;
    if (RibbonComboBox* box = m_Ribbon.FindCombo(106))
        box->text = SavedRibbonFontName(app_);
}

void CMainFrame::OnShowStartupMenu()
{
    // A menu hidden over the job it opened comes back with this one click;
    // so does one whose window is hidden, whatever its own flag says, so
    // that the click never takes away a menu the user does not see.
    if (m_StartupMenu && m_StartupMenu->IsWindow() && (!m_StartupMenu->m_Shown || !m_StartupMenu->IsShown())) {
        m_StartupMenu->ShowMenu();
        m_WelcomeMenu = true;
        m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowStartupScreen;
        return;
    }
    const bool hasMenuWindow = m_StartupMenu && m_StartupMenu->IsWindow();
    if (!hasMenuWindow)
        m_WelcomeMenu = false;
    if (!IsTimerRunning(kDeferredTimer) && m_WelcomeMenu) {
        m_WelcomeMenuAsked = true;
        EnableDeferredTimer(true);
        return;
    }
    m_WelcomeMenu = !m_WelcomeMenu;
    if (m_WelcomeMenu) {
        if (app_ && app_->m_Startup) {
            m_WelcomeMenu = false;
            return;
        }
        if (m_MdiTabs.empty()) {
            if (m_StartupMenu && m_StartupMenu->IsWindow())
                m_StartupMenu->DestroyWindow();
            m_StartupMenu.reset();
            CreateWelcomeMenu();
            m_PendingOpenCount = 0;
        } else {
            // Over open forms the deferred work shows it: that work must run,
            // or the click shows nothing until a second one starts it.
            m_WelcomeMenuAsked = true;
            EnableDeferredTimer(true);
        }
        m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowStartupScreen;
    } else {
        m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        if (m_StartupMenu && m_StartupMenu->IsWindow())
            m_StartupMenu->DestroyWindow();
        m_StartupMenu.reset();
    }
}

void CMainFrame::OnUpdateShowStartupMenu(CCmdUI& cmdUI)
{
    cmdUI.SetCheck(m_WelcomeMenu && IsTimerRunning(kDeferredTimer) ? 1 : 0);
}

void CMainFrame::OnUpdateHelp(CCmdUI& cmdUI)
{
    // The user guide is there to open at any time.
    cmdUI.Enable(true);
}

void CMainFrame::WinHelp(uintptr_t, UINT)
{
    // The user guide is the help file and holds its own contents; without
    // it, the topics of the help folder beside the program are listed.
    const CString programFolder = GetProgramFileFolder();
    if (const std::optional<CString> guide = FindUserGuide(programFolder, m_Workspace.UserFolder)) {
        const platform::StartResult started = platform::OpenDocument(platform::Utf16ToUtf8(*guide));
        if (!started)
            ShowOkBox(platform::Format(u"Unable to open help topic '%s'; %s", *guide,
                                       platform::Utf8ToUtf16(started.errorText)),
                      u"Help", platform::MessageIcon::Stop);
        return;
    }
    platform::HelpContentsDialog contents(programFolder + u"Help/", this);
    contents.DoModal();
}

int ReadRecentFileListSize(const platform::ProfileStore& store)
{
    return store.GetProfileInt(g_SettingsSection, u"Recent File List Size", 8);
}
