#pragma once

// What one output run keeps beside its generator: the naming of its parts,
// the save counters, the split log, the usage tallies, the lists of each
// output document, and the steps that finish a document with the values of
// the run's option set. The generator owns it for the length of the run.

#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/render/CapturedPageCache.h"
#include "pdf/run/OutputFileNames.h"
#include "pdf/run/OutputThumbnail.h"
#include "pdf/run/PdfEncryption.h"
#include "pdf/run/ResultViewer.h"
#include "pdf/run/SplitLog.h"
#include "pdf/run/UsageTallies.h"
#include "platform/text/CString.h"

struct CPDFCreationParameters;
class Workspace;

namespace platform {
struct PdfFunctions;
}

class OutputRunState {
public:
    OutputRunState(const platform::PdfFunctions& library, int32_t instance, Workspace& workspace);
    ~OutputRunState();
    OutputRunState(const OutputRunState&) = delete;
    OutputRunState& operator=(const OutputRunState&) = delete;

    // Takes what the saving steps read from the option set: thumbnail,
    // quality, passwords, permissions and level, the split log and the
    // usage report.
    void ApplyOptions(const CPDFCreationParameters& options, const CString& outputFolder, const CString& baseName);

    // Protection of the selected document; nothing without passwords.
    void Encrypt() const;
    // Creator, producer, title and compression of the selected document; the
    // run's start in seconds.
    int64_t SetInformation(std::u16string_view title, std::u16string_view documentPath) const;
    // Makes the file's folder (10064 to the run log when it cannot be made)
    // and saves the selected document there; the library's result, 0 when
    // the folder is missing.
    int32_t Save(std::u16string_view path);
    // Starts the user's viewer on a finished file.
    bool ViewResult(std::u16string_view path, bool& stopRun) const;

    // Names of the output; the undefined-name counter is the user's
    // preference "Undefined PDF Number".
    CString UndefinedName(std::u16string_view resolvedPath, bool splitPart);
    CString NextSplitName(std::u16string_view resolvedName);
    CString NextDataDrivenName(std::u16string_view resolvedName);

    // Adds one output document's counts to the usage tallies.
    void TallyDocumentUsage(const CStringArray& fontNames, const std::vector<int32_t>& fontUses,
                            const CStringArray& imageNames, const std::vector<int32_t>& imageUses,
                            const CStringArray& fileNames, const std::vector<int32_t>& fileUses);
    // Appends a saved part's line to the split log when the run keeps one.
    void LogPart(const SplitLogPart& part);

    OutputPartNaming naming;
    OutputSaveState saving;
    OutputProtection protection;
    std::unique_ptr<SplitLog> splitLog;
    bool usageReport = false;
    std::vector<ResourceCounter> usedFonts;
    std::vector<ResourceCounter> usedImages;
    std::vector<ResourceCounter> usedFiles;

    // Per output document: the captured static content of each job form (-1
    // none), and the captured pages each form's composition placed.
    std::vector<int32_t> capturedStaticPages;
    std::vector<std::vector<itemPositionSize>> capturedPdfList;
    int32_t outputDocumentCount = 0;

    const platform::PdfFunctions& Library() const { return library_; }
    int32_t Instance() const { return instance_; }
    Workspace& Frame() const { return workspace_; }

private:
    void ReportRunError(const CString& text) const;

    const platform::PdfFunctions& library_;
    int32_t instance_;
    Workspace& workspace_;
};

// The viewer the user's settings name (the installed viewer's folder), else
// the desktop's opener. Never from a document.
PdfViewerCommand PdfViewerFromSettings(const Workspace& workspace);
