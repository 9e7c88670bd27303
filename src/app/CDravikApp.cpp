#include "app/CDravikApp.h"

#include <new>
#include <unistd.h>

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CStartingSoftware.h"
#include "app/FrameCommandIds.h"
#include "app/ProgramSettingsFolder.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"
#include "core/MessageBoxes.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"

namespace {

constexpr UINT kFrameResource = 127;
constexpr uint32_t kFailedToStartPrint = 0xF106;  // the framework's own text

MessageCaptions g_captions;

CString TextOr(uint32_t id, std::u16string_view fallback)
{
    CString text = platform::LoadString(id);
    return text.empty() ? CString(fallback) : text;
}

}  // namespace

const MessageCaptions& GetMessageCaptions()
{
    return g_captions;
}

bool HasAdministratorRights()
{
    return ::geteuid() == 0;
}

CommandLineInfo CommandLineInfo::Parse(const CStringArray& arguments)
{
    CommandLineInfo info;
    for (const CString& argument : arguments) {
        if (argument == u"/p" || argument == u"-p") {
            info.command = FilePrint;
        } else if (!argument.empty() && argument[0] != u'-') {
            info.fileName = argument;
            if (info.command != FilePrint)
                info.command = FileOpen;
        }
    }
    return info;
}

CDravikApp::CDravikApp() : m_InstanceLockName(kInstanceMutexName), profile_(CString(kProductName)) {}

CDravikApp::~CDravikApp()
{
    frame_.reset();
}

void CDravikApp::LoadCaptions()
{
    g_captions.question = TextOr(4925, u"Question");
    g_captions.information = TextOr(4924, u"Information");
    g_captions.warning = TextOr(4910, u"Warning");
}

CString CDravikApp::InstanceLockFolder() const
{
    return platform::PathFolderPart(profile_.FilePath());
}

bool CDravikApp::TakeInstanceLock()
{
    // A batch run of one job shares the settings with whatever else runs:
    // the store merges each write into the file as it stands.
    if (m_BatchRun)
        return true;
    const CString folder = InstanceLockFolder();
    // A folder that cannot be made shows in the lock attempt below.
    static_cast<void>(platform::CreateFolders(folder));
    platform::FileLockAttempt attempt = platform::FileLock::TryAcquireIn(folder, m_InstanceLockName);
    if (attempt.lock)
        instanceLock_ = std::move(attempt.lock);
    // A lock file that cannot be used at all does not keep the program from
    // starting; only another holder does.
    return !attempt.heldElsewhere;
}

bool CDravikApp::InitInstance()
{
    LoadCaptions();
    m_AdminRights = HasAdministratorRights();
    splash_ = std::make_unique<CStartingSoftware>(m_AdminRights);
    splash_->Create();

    const auto endStartup = [this](bool result) {
        if (splash_) {
            splash_->DestroyWindow();
            splash_.reset();
        }
        return result;
    };

    // The lock lies beside the settings, so their folder comes first.
    UseProgramSettingsFolder(profile_);
    if (!TakeInstanceLock()) {
        const CString text = platform::FormatRuntime(TextOr(15625, u"%s is already running"), CString(kProductName));
        ShowOkBox(text, CString(), platform::MessageIcon::Stop);
        return endStartup(false);
    }

    RestoreUserLocale();
    if (!m_UserFolderOption.empty()) {
        // In the form the frame saves it, with its separator: a run that
        // changes nothing leaves the settings file as it was.
        CString folder = m_UserFolderOption;
        if (!platform::IsPathSeparator(folder.back()))
            folder.push_back(platform::kPathSeparator);
        profile_.WriteProfileString(g_SettingsSection, u"User Folder", folder);
    }
    // The workspace comes with the main frame, below.
    const auto recentFileListSize = static_cast<uint16_t>(ReadRecentFileListSize(profile_));
    recentFiles_ = platform::RecentFileList::Load(profile_, recentFileListSize);

    docTemplate_.documentClass = RUNTIME_CLASS(CDravikDoc);
    docTemplate_.frameClass = RUNTIME_CLASS(CChildFrame);
    docTemplate_.viewClass = RUNTIME_CLASS(CDravikView);
    m_TemplateType = profile_.GetProfileInt(g_SettingsSection, u"Template Type", 0);

    if (!CreateMainFrame())
        return endStartup(false);
    frame_->m_Workspace.m_Preferences.RecentFileListSize = recentFileListSize;
    // Here no administrator rights are ever needed, so the splash never asks
    // for them.
    if (!frame_->LoadFrame(kFrameResource)) {
        frame_.reset();
        return endStartup(false);
    }
    if (platform::UiSession* session = platform::UiSession::CurrentOrNull()) {
        session->SetMainWindow(frame_.get());
        session->SetApplication(this);
    }

    if (!ProcessShellCommand(CommandLineInfo::Parse(m_CommandLine))) {
        frame_->DestroyWindow();
        frame_.reset();
        return endStartup(false);
    }
    FindPdfViewer();
    if (CDravikDoc* reference = m_ReferenceDoc ? m_ReferenceDoc : frame_->GetActiveDocAndView(nullptr))
        reference->FillRibbonFileLists(frame_->m_Workspace);
    frame_->ShowWindow(SW_SHOW);
    frame_->m_Ribbon.Combo(ID_SELECT_FONT).text = u"Arial";
    m_Startup = false;
    return endStartup(true);
}

bool CDravikApp::CreateMainFrame()
{
    try {
        frame_ = std::make_unique<CMainFrame>(*this);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CMainFrame");
        frame_.reset();
    }
    return frame_ != nullptr;
}

bool CDravikApp::ProcessShellCommand(const CommandLineInfo& info)
{
    switch (info.command) {
    case CommandLineInfo::FileNew:
    case CommandLineInfo::Nothing:
        // The frame skips this first New: a start without a file opens no form.
        OnFileNew();
        return true;
    case CommandLineInfo::FileOpen:
        // The start-up New this flag stands for is not made when a file
        // opens instead: the user's first New must not be taken for it.
        frame_->m_SkipNextNew = false;
        return frame_->OpenFormDocument(info.fileName) != nullptr;
    case CommandLineInfo::FilePrint:
        // The form is printed and closed, and the program ends, as the
        // framework's print command does.
        m_CommandLinePrinted = PrintFromCommandLine(info.fileName);
        return false;
    }
    return false;
}

bool CDravikApp::PrintFromCommandLine(const CString& path)
{
    CDravikDoc* document = frame_->OpenFormDocument(path);
    if (!document)
        return false;
    auto* view = dynamic_cast<CDravikView*>(document->GetFirstView());
    const bool printed = m_Printer && view && view->printing.PrintDirect(*m_Printer);
    if (!printed)
        ShowOkBox(TextOr(kFailedToStartPrint, u"Could not start print job."), CString(),
                  platform::MessageIcon::Exclamation);
    frame_->CloseFormWindow(document);
    return printed;
}

void CDravikApp::FindPdfViewer()
{
    if (!frame_->m_Workspace.m_PdfReaderOverride.empty())
        frame_->ApplyUserDefinedPdfViewer();
    // Otherwise nothing is installed under a registry here; the viewer is the
    // desktop's opener (CMainFrame::GetPdfReaderPath).
}

void CDravikApp::ExitInstance()
{
    m_Closing = true;
    if (frame_ && frame_->IsWindow())
        frame_->SendMessage(WM_CLOSE);
    frame_.reset();
    instanceLock_.reset();
}
