/*
 * Sets up the surroundings a fuzz target needs to run program code unattended. Constructing the
 * environment makes a folder for this process, installs a workspace and default preferences
 * globally, and turns program ends and exits into a FuzzProgramEnd exception. Documents and files
 * made through it share that frame and folder until the destructor removes them.
 */
#include "fuzz/FuzzHost.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "model/ProgramEnd.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/UiSession.h"

namespace {

// Outlives the message box, so a target can still name the last message after the exception has
// unwound.
std::string g_lastTitle;

class AnsweringHost : public platform::UiHost {
public:
    platform::MessageBoxAnswer ShowMessageBox(const platform::MessageBoxRequest& request) override
    {
        g_lastTitle = platform::Utf16ToUtf8(request.caption);
        return {request.DefaultResult(), false, false};
    }
    void RunModalDialog(CDialog& dialog) override { dialog.EndDialog(IDCANCEL); }
    void RunPropertySheet(CPropertySheet&) override {}
    bool RunFileDialog(CFileDialog&) override { return false; }
    std::optional<CString> BrowseForFolder(const platform::FolderRequest&) override { return std::nullopt; }
    UINT TrackPopupMenu(const CMenu&, CWnd*) override { return 0; }
    void Beep(platform::BeepKind) override {}
    void SetWaitCursor(bool) override {}
    // This is not a FuzzProgramEnd, so the targets' handlers for that type let it through.
    platform::Clipboard& GetClipboard() override { throw std::logic_error("no clipboard"); }
};

}  // namespace

// The pointer holds only until the next message box replaces the title.
const char* LastMessageTitle()
{
    return g_lastTitle.c_str();
}

struct FuzzEnvironment::State {
    // Order matters: the session is built on the host, and reverse destruction ends the session
    // first.
    AnsweringHost host;
    platform::UiSession session{host};
    Workspace frame;
    std::filesystem::path folder;
};

FuzzEnvironment::FuzzEnvironment() : state_(std::make_unique<State>())
{
    // The process id keeps targets running side by side out of each other's files.
    state_->folder = std::filesystem::temp_directory_path() / ("torvanis-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(state_->folder);
    state_->frame.UserFolder = platform::FromOsPath(state_->folder.string() + "/");
    SetWorkspace(&state_->frame);
    GetWorkspace()->m_Preferences = Preferences_record{};
    SetProgramEndHandler([](int highest) { throw FuzzProgramEnd{highest}; });
    SetProgramExitHandler([](int status) { throw FuzzProgramEnd{status}; });
    SwitchToCLocale();
}

FuzzEnvironment::~FuzzEnvironment()
{
    // Clears the global pointer while the frame it points to still exists; state_ is destroyed
    // after this body.
    SetWorkspace(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(state_->folder, ignored);
}

std::unique_ptr<CDravikDoc> FuzzEnvironment::NewDocument()
{
    auto doc = std::make_unique<CDravikDoc>();
    doc->InitDefaults(&state_->frame, 1);
    return doc;
}

CString FuzzEnvironment::WriteFile(const std::string& name, std::span<const uint8_t> bytes) const
{
    // Truncation keeps a shorter input from ending in the tail of the previous one.
    std::ofstream(state_->folder / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return PathOf(name);
}

CString FuzzEnvironment::PathOf(const std::string& name) const
{
    // The file need not exist. An empty name gives the folder itself with a closing separator.
    return platform::FromOsPath((state_->folder / name).string());
}
