#include "app/PdfBatch.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "app/BindJobData.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CView.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kMostBatchPasses = 4;
constexpr uint32_t kPdfBatchFileNotFound = 61199;
constexpr std::u16string_view kPdfBatchJobWithoutForms = u"the job names no form";
constexpr std::u16string_view kPdfBatchEmptyFile = u"the file '%s' is empty";

// Opening a job opens a tab for each of its other forms: they close with it.
void CloseWindowsOpenedSince(CMainFrame& frame, size_t windowsBefore)
{
    while (frame.m_FormWindows.size() > windowsBefore)
        frame.CloseFormWindow(frame.m_FormWindows.back()->document.get());
}

// The files the pass's run wrote and that are still there.
void TakeFilesWritten(Workspace& workspace, CStringArray& pdfs)
{
    for (const CString& file : workspace.RunFilesWritten)
        if (platform::IsExistingFile(file) && std::find(pdfs.begin(), pdfs.end(), file) == pdfs.end())
            pdfs.push_back(file);
    workspace.RunFilesWritten.clear();
}

// A job file that names no form (a damaged file, say) has nothing to make:
// it is not run as a job of blank pages.
bool JobNamesNoForm(const Workspace& workspace, const CString& path)
{
    const CVplJob* job = workspace.m_VplJob;
    return HasExtension3(path, u"HVJ") && job != nullptr && !job->HasFormNames() && job->formEntries.empty();
}

// The run log reaches the result as each run ends; errors logged outside a
// run are taken once the pass is over.
class BatchRunLog {
public:
    BatchRunLog(Workspace& workspace, PdfBatchResult& result)
        : workspace_(workspace), result_(result), before_(std::move(workspace.RunLogListener))
    {
        workspace_.RunLogListener = [this](const CStringArray& lines) {
            result_.runErrors.insert(result_.runErrors.end(), lines.begin(), lines.end());
            heard_ = true;
            // A run started in the window shows its errors there too.
            if (before_)
                before_(lines);
        };
    }
    ~BatchRunLog() { workspace_.RunLogListener = std::move(before_); }
    BatchRunLog(const BatchRunLog&) = delete;
    BatchRunLog& operator=(const BatchRunLog&) = delete;

    void EndPass()
    {
        result_.runErrorCount += workspace_.RunErrorCount();
        if (!heard_)
            result_.runErrors.insert(result_.runErrors.end(), workspace_.RunErrorLog().begin(),
                                     workspace_.RunErrorLog().end());
        workspace_.SetRunErrorCount(0);
        heard_ = false;
    }

private:
    Workspace& workspace_;
    PdfBatchResult& result_;
    bool heard_ = false;
    // The window's own listener, put back when the batch ends.
    std::function<void(const CStringArray&)> before_;
};

}  // namespace

PdfBatchResult CreatePdfOfFile(CMainFrame& frame, const CString& path)
{
    PdfBatchResult result;
    if (!platform::IsExistingFile(path)) {
        result.failure = platform::FormatRuntime(platform::LoadString(kPdfBatchFileNotFound), path);
        return result;
    }
    Workspace& workspace = frame.m_Workspace;
    workspace.BatchCreation = true;
    {
        BatchRunLog log(workspace, result);
        workspace.SetRunErrorCount(0);
        for (int pass = 0; pass < kMostBatchPasses; ++pass) {
            const size_t windowsBefore = frame.m_FormWindows.size();
            CDravikDoc* document = frame.OpenFormDocument(path);
            if (document == nullptr) {
                // An empty job or form opens as nothing, and says nothing.
                std::error_code ignored;
                if (std::filesystem::file_size(platform::ToOsPath(path), ignored) == 0)
                    result.failure = platform::FormatRuntime(CString(kPdfBatchEmptyFile), path);
                break;
            }
            if (JobNamesNoForm(workspace, path)) {
                result.failure = CString(kPdfBatchJobWithoutForms);
                CloseWindowsOpenedSince(frame, windowsBefore);
                break;
            }
            BindJobData(*document, workspace);
            CView* view = document->GetFirstView();
            // A pass that starts no run leaves no list of its own.
            workspace.RunFilesWritten.clear();
            const int again = view != nullptr ? CreatePDFWithSavedSettings(*view) : 0;
            TakeFilesWritten(workspace, result.pdfs);
            CloseWindowsOpenedSince(frame, windowsBefore);
            log.EndPass();
            if (again == 0)
                break;
        }
    }
    workspace.BatchCreation = false;
    if (!result.pdfs.empty())
        result.pdf = result.pdfs.front();
    return result;
}
