// The program's start. With a display (DISPLAY or WAYLAND_DISPLAY set, or
// QT_QPA_PLATFORM naming a Qt platform) it shows its windows through the Qt
// host until the user closes the main window. Otherwise, or with
// --headless, it runs headless: it starts as it would for a user, with
// every box written to the error stream and every dialog cancelled, reports
// what it did and closes again, writing its settings back.
//
// With --create-pdf it opens the job (or form) named there and creates its
// PDF with the job's saved settings, as the Welcome Menu's Create PDF does,
// without a window and without asking; it prints where the PDF is.
//
// A print command line (/p FILE) without a display prints to the default
// printer queue.
//
//   torvanis [--headless] [--settings FOLDER] [--user-folder FOLDER]
//            [--create-pdf JOB] [FILE]

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <dlfcn.h>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/FatalEnd.h"
#include "app/PdfBatch.h"
#include "app/ProgramSettingsFolder.h"
#include "app/UnattendedUiHost.h"
#include "gui/WindowLibrary.h"
#include "model/CDravikDoc.h"
#include "model/ProjectFolders.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/files/KnownFolders.h"
#include "platform/fonts/FontResolver.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/printer/PagePrinter.h"
#include "platform/profile/ProfileStore.h"
#include "platform/runtime/StartHeap.h"
#include "platform/text/Utf.h"
#include "platform/ui/UiSession.h"
#include "version.h"
#include "workspace/SettingsSection.h"

namespace {

// Before the static constructors, whose blocks are the first to go into
// the room.
__attribute__((constructor(101))) void PrepareHeap()
{
    platform::PrepareStartHeap(std::size_t{8} << 20);
}

constexpr const char* kUsage =
    "usage: torvanis [--headless] [--settings FOLDER] [--user-folder FOLDER] [--create-pdf JOB] [FILE]\n";

struct Options {
    CString settingsFolder;
    CString userFolder;
    CString createPdf;
    std::string createPdfArgument;
    CStringArray commandLine;
    bool headless = false;
    bool valid = true;
};

// Folders and files of the command line are taken from the folder the
// program started in; the program's own paths (outputs, locks) are built
// on them and must not depend on that folder.
CString AbsoluteArgument(const char* argument)
{
    std::filesystem::path path = std::filesystem::absolute(argument).lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return platform::FromOsPath(path.string());
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--settings" && hasValue) {
            options.settingsFolder = AbsoluteArgument(argv[++i]);
        } else if (argument == "--user-folder" && hasValue) {
            options.userFolder = AbsoluteArgument(argv[++i]);
        } else if (argument == "--create-pdf" && hasValue) {
            options.createPdfArgument = argv[++i];
            options.createPdf = AbsoluteArgument(argv[i]);
            options.headless = true;
        } else if (argument.starts_with("--")) {
            options.valid = false;
        } else {
            options.commandLine.push_back(platform::FromOsPath(argument));
        }
    }
    return options;
}

void Configure(CDravikApp& app, const Options& options)
{
    if (!options.settingsFolder.empty())
        app.Profile().SetFolder(options.settingsFolder);
    UseProgramSettingsFolder(app.Profile());
    app.m_UserFolderOption = options.userFolder;
    app.m_CommandLine = options.commandLine;
    app.m_BatchRun = !options.createPdf.empty();
}

// After a fatal error the program ends with status 3, once the modified
// documents have their recovery copies.
void EndAfterFatal(FatalEndStyle style)
{
    SetProgramEndHandler(MakeFatalEndHandler(style, std::cerr, [](int) { std::_Exit(3); }));
}

// A print command line ends start-up once the form is printed.
int EndedAtStartUp(const CDravikApp& app)
{
    if (app.m_CommandLinePrinted)
        return 0;
    std::cerr << "torvanis: start-up ended\n";
    return 1;
}

// A display (X11 or Wayland) is there, or the environment chose a Qt platform.
bool DisplayAvailable()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// An entry point of the window library, which is loaded at the first; a
// program without it ends, as the loader ends one without a library it needs.
template <typename Entry>
Entry WindowLibraryEntry(const char* name)
{
    std::string error;
    void* library = platform::WindowLibrary(error);
    void* entry = library ? dlsym(library, name) : nullptr;
    if (entry == nullptr) {
        std::cerr << "torvanis: error while loading " << platform::kWindowLibraryFileName << ": "
                  << (library ? std::string(name) + " is missing" : error) << '\n';
        std::_Exit(127);
    }
    return reinterpret_cast<Entry>(entry);
}

// The program with its windows, until the user closes the main window.
int RunWindowed(const Options& options, int& argc, char** argv)
{
    const gui::WindowedRun run{[&options](CDravikApp& app) {
                                   Configure(app, options);
                                   EndAfterFatal(FatalEndStyle::Ask);
                               },
                               EndedAtStartUp};
    return WindowLibraryEntry<gui::RunWindowedEntry>(gui::kRunWindowedEntry)(argc, argv, run);
}

// Status of a batch whose PDF was written although its runs recorded errors.
constexpr int kCreatedWithRunErrors = 4;

std::string OneLine(const CString& text)
{
    std::string line = platform::Utf16ToUtf8(text);
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return line;
}

// One text an error: the further lines of an error stand in the log after
// a tab, and go on its line, so that the errors printed are the errors counted.
std::vector<CString> RunErrorsOfLog(const CStringArray& log)
{
    std::vector<CString> errors;
    for (const CString& line : log) {
        if (!errors.empty() && !line.empty() && line.front() == u'\t')
            errors.back() += line;
        else
            errors.push_back(line);
    }
    return errors;
}

// Why a batch made no PDF: what the batch found, else the run's first error,
// else the last box the program showed.
CString NoPdfReason(const PdfBatchResult& result, const UnattendedUiHost& host)
{
    if (!result.failure.empty())
        return result.failure;
    if (!result.runErrors.empty())
        return result.runErrors.front();
    if (!host.LastMessage().empty())
        return host.LastMessage();
    return u"the run wrote no file";
}

// The batch of one file, then the program closes: 0 when it wrote its PDF
// (or the parts of a split one), 4 when it did but its runs recorded errors,
// 1 when it wrote none.
// Every run error goes to the error stream.
int CreatePdfHeadless(CDravikApp& app, platform::UiSession& session, const UnattendedUiHost& host, CMainFrame& frame,
                      const CString& path)
{
    const PdfBatchResult result = CreatePdfOfFile(frame, path);
    session.Loop().PumpMessages();
    app.ExitInstance();
    for (const CString& error : RunErrorsOfLog(result.runErrors))
        std::cerr << "torvanis: run error: " << OneLine(error) << '\n';
    if (result.pdfs.empty()) {
        std::cerr << "torvanis: no PDF was created for " << platform::Utf16ToUtf8(path) << ": "
                  << OneLine(NoPdfReason(result, host)) << '\n';
        return 1;
    }
    // A split run names each of its parts, and its whole file when it made one.
    for (const CString& pdf : result.pdfs)
        std::cout << "PDF created: " << platform::Utf16ToUtf8(pdf) << '\n';
    if (result.runErrorCount > 0 || !result.runErrors.empty()) {
        std::cerr << "torvanis: the run recorded " << std::max(result.runErrorCount, 1) << " error(s)\n";
        return kCreatedWithRunErrors;
    }
    return 0;
}

// A bare job name not found in the working folder is looked for in the user
// folder's Forms, as the window's Open looks for it.
CString LocateJobToCreate(const CMainFrame& frame, const Options& options)
{
    const bool bareName = std::filesystem::path(options.createPdfArgument).filename() == options.createPdfArgument;
    if (!bareName || platform::IsExistingFile(options.createPdf) || frame.m_Workspace.m_DefaultDoc == nullptr)
        return options.createPdf;
    const CString forms = GetFormsFolder(*frame.m_Workspace.m_DefaultDoc, false);
    const auto found =
        platform::FindExistingPathNoCase(platform::JoinPath(forms, platform::FromOsPath(options.createPdfArgument)));
    return found && platform::IsExistingFile(*found) ? *found : options.createPdf;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ParseOptions(argc, argv);
    if (!options.valid) {
        std::cerr << kUsage;
        return 2;
    }

    if (!options.headless && DisplayAvailable())
        return RunWindowed(options, argc, argv);

    // Before anything uses fontconfig: the program and the PDF module share
    // its configuration, read only when a face is asked for that the answers
    // kept from earlier runs lack.
    platform::SetUpSystemFontResolver(
        {platform::Utf16ToUtf8(platform::JoinPath(platform::JoinPath(platform::CacheFolder(), kProductName),
                                                  u"font-answers.cache")),
         true});
    UnattendedUiHost host(std::cerr);
    platform::UiSession session(host, platform::ClockMode::Steady);
    CDravikApp app;
    Configure(app, options);
    // What the run changes in the settings reaches the disk once, as it
    // ends: each rewrite of the file waits for the disk.
    const platform::ProfileBatch settingsOfTheRun(app.Profile());

    EndAfterFatal(FatalEndStyle::Unattended);
    // The print command line without a display prints to the default queue,
    // drawing its pages on Qt's offscreen platform.
    std::unique_ptr<platform::PagePrinter> queuePrinter;
    if (CommandLineInfo::Parse(options.commandLine).command == CommandLineInfo::FilePrint) {
        queuePrinter =
            WindowLibraryEntry<gui::StartOffscreenPrinterEntry>(gui::kStartOffscreenPrinterEntry)(argc, argv);
        app.m_Printer = queuePrinter.get();
    }
    if (!app.InitInstance())
        return EndedAtStartUp(app);
    CMainFrame* frame = app.MainFrame();
    if (!options.createPdf.empty())
        return CreatePdfHeadless(app, session, host, *frame, LocateJobToCreate(*frame, options));
    const std::string userFolder = platform::Utf16ToUtf8(frame->m_Workspace.UserFolder);
    const std::string resourceSet = platform::Utf16ToUtf8(frame->m_Workspace.m_ResourceSetName);
    session.Loop().PumpMessages();
    app.ExitInstance();

    std::cout << torvanis::ProgramName() << ' ' << torvanis::ProgramVersion() << ": started headless with user folder "
              << userFolder << " and resource set " << resourceSet << ", " << host.BoxesShown()
              << " message(s) shown; settings written to " << platform::Utf16ToUtf8(app.Profile().FilePath())
              << "; closed.\n";
    return 0;
}
