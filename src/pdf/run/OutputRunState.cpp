/*
 * Carries one run's options, names and counters from document to document and wraps the steps that
 * finish each document. ApplyOptions has to come first: Encrypt, SetInformation, Save,
 * TallyDocumentUsage and LogPart work from the settings it stores and would otherwise use the
 * members' defaults. The library steps act on whichever document the library has selected, so the
 * caller selects it beforehand, and protection has to be applied before Save writes the file. Save
 * goes through a partial file and tells the workspace only about a file that reached its final
 * name.
 */
#include "pdf/run/OutputRunState.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/FileNames.h"
#include "pdf/run/CPDFCreationParameters.h"
#include "pdf/run/DocumentInformation.h"
#include "pdf/run/OutputFolders.h"
#include "platform/files/PartialFiles.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

OutputRunState::OutputRunState(const platform::PdfFunctions& library, int32_t instance, Workspace& workspace)
    : library_(library), instance_(instance), workspace_(workspace)
{
    // Taken from the file system's own clock, so that it compares directly with the last write
    // times of files.
    naming.runStart = std::filesystem::file_time_type::clock::now();
}

OutputRunState::~OutputRunState() = default;

void OutputRunState::ApplyOptions(const CPDFCreationParameters& options, const CString& outputFolder,
                                  const CString& baseName)
{
    saving.thumbnailWanted = options.CreateThumbnail;
    saving.pdfQuality = options.PDFQuality;
    protection.openPassword = options.OpenPassword;
    protection.permissionsPassword = options.PermissionsPassword;
    // Only the low eight bits are kept, one for each of the permissions b0 to b7.
    protection.permissions = static_cast<uint8_t>(options.PermissionBits & 0xFF);
    protection.level = options.EncryptionLevel;
    usageReport = options.CreateUsageReport;
    // Dropped first, so that options without a log file also end a log left by an earlier call.
    splitLog.reset();
    if (options.CreateLogFile) {
        SplitLogColumns columns;
        // A combined action fills two columns: kActionEmailAndPrint turns on email and printedTo
        // and leaves printer off.
        columns.email = options.CompletionAction == kActionEmail || options.CompletionAction == kActionEmailAndLpr
                        || options.CompletionAction == kActionEmailAndPrint;
        columns.printer = options.CompletionAction == kActionLpr || options.CompletionAction == kActionEmailAndLpr;
        columns.printedTo = options.CompletionAction == kActionPrint
                            || options.CompletionAction == kActionEmailAndPrint;
        splitLog = std::make_unique<SplitLog>(outputFolder, baseName, columns);
    }
}

void OutputRunState::ReportRunError(const CString& text) const { workspace_.ReportRunError(text); }

void OutputRunState::Encrypt() const { EncryptOutput(library_, instance_, protection); }

int64_t OutputRunState::SetInformation(std::u16string_view title, std::u16string_view documentPath) const
{
    return SetDocumentInformation(library_, instance_, title, documentPath, saving.pdfQuality);
}

int32_t OutputRunState::Save(std::u16string_view path)
{
    const auto report = [this](const CString& text) { ReportRunError(text); };
    if (!EnsureOutputFolder(path, report))
        return 0;
    // Written beside its name under this process's own name first, so that a
    // save that fails half-way, a killed run or a second run of the same
    // output never leaves a damaged file under the output name.
    platform::RemoveStalePartialFiles(path);
    const CString partial = platform::PartialFileName(path);
    const int32_t result = SaveOutput(library_, instance_, partial, saving);
    // A save that fails names what the system said: a full disk, a folder
    // without write permission.
    CString cause;
    bool saved = result != 0;
    if (!saved) {
        // The cause is fetched before the clean-up below, because removing the partial file may
        // overwrite errno.
        cause = library_.DPLLastErrorText(instance_);
    } else if (!platform::MovePartialFileIntoPlace(partial, path)) {
        cause = platform::Utf8ToUtf16(std::strerror(errno));
        saved = false;
    }
    if (!saved) {
        std::error_code error;
        // The overload with an error code does not throw, and a partial file that was never made
        // is no error to it.
        std::filesystem::remove(platform::ToOsPath(partial), error);
        if (!cause.empty())
            ReportRunError(platform::Format(u"PDF '%s' could not be written: %s", CString(path), cause));
        return 0;
    }
    // Reached only once the file stands under its output name, so failed saves are not noted.
    workspace_.NoteRunFileWritten(CString(path));
    return result;
}

bool OutputRunState::ViewResult(std::u16string_view path, bool& stopRun) const
{
    const auto report = [this](const CString& text) { ReportRunError(text); };
    return ViewResultPdf(path, PdfViewerFromSettings(workspace_), report, stopRun);
}

CString OutputRunState::UndefinedName(std::u16string_view resolvedPath, bool splitPart)
{
    return MakeUndefinedOutputName(resolvedPath, splitPart, workspace_.m_Preferences.UndefinedPdfNumber);
}

CString OutputRunState::NextSplitName(std::u16string_view resolvedName)
{
    // Split parts and data-driven parts go through the same naming object, so a change to its
    // state touches both routes.
    return NextSplitOutputName(resolvedName, naming, workspace_.m_Preferences.UndefinedPdfNumber);
}

CString OutputRunState::NextDataDrivenName(std::u16string_view resolvedName)
{
    return NextDataDrivenOutputName(resolvedName, naming, workspace_.m_Preferences.UndefinedPdfNumber);
}

void OutputRunState::TallyDocumentUsage(const CStringArray& fontNames, const std::vector<int32_t>& fontUses,
                                        const CStringArray& imageNames, const std::vector<int32_t>& imageUses,
                                        const CStringArray& fileNames, const std::vector<int32_t>& fileUses)
{
    // Without a usage report the three tallies are not touched.
    if (!usageReport)
        return;
    TallyUsage(usedFonts, fontNames, fontUses);
    TallyUsage(usedImages, imageNames, imageUses);
    TallyUsage(usedFiles, fileNames, fileUses);
}

void OutputRunState::LogPart(const SplitLogPart& part)
{
    // Null when the options asked for no log file; the part is then passed over.
    if (splitLog)
        splitLog->Append(part);
}

// Acrobat wins unless a Reader folder is also set and its version is strictly higher: Reader 11
// beats Acrobat 10, while 10 against 10 stays with Acrobat. The folder settings alone decide;
// whether the program is really in the folder is not tested here.
PdfViewerCommand PdfViewerFromSettings(const Workspace& workspace)
{
    const auto installed = [](const CString& folder, std::u16string_view program) {
        return PdfViewerCommand{platform::JoinPath(folder, program), CString(program)};
    };
    const bool reader = !workspace.m_ReaderFolder.empty();
    const bool acrobat = !workspace.m_AcrobatFolder.empty();
    if (acrobat && !(reader && workspace.m_ReaderVersion > workspace.m_AcrobatVersion))
        return installed(workspace.m_AcrobatFolder, u"Acrobat");
    if (reader)
        return installed(workspace.m_ReaderFolder, u"AcroRd32");
    return DesktopPdfViewer();
}
