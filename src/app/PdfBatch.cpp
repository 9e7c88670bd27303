#include "app/PdfBatch.h"

#include <ctime>

#include "app/CMainFrame.h"
#include "job/CVplJob.h"
#include "model/CDravikDoc.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/CView.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kMostBatchPasses = 4;

// TODO(job): the run's job-form loading composes every form of the job with
// the job's data; until it does, the job's first form runs alone, bound to
// the job's data file as a form in a window is.
void BindJobData(CDravikDoc& document, Workspace& workspace)
{
    const CVplJob* job = workspace.m_VplJob;
    if (job != nullptr && !job->dataFileName.empty())
        document.DataSettings.dataFileName = job->dataFileName;
    document.RebindDataAfterLoad(workspace);
}

// A PDF that the batch's runs wrote, not one left under the output name by
// an earlier run.
bool WrittenSince(const CString& pdf, int64_t started)
{
    if (pdf.empty())
        return false;
    const std::optional<platform::FileTimes> times = platform::GetFileTimes(pdf);
    return times && platform::IsExistingFile(pdf) && times->modified >= started;
}

}  // namespace

std::optional<CString> CreatePdfOfFile(CMainFrame& frame, const CString& path)
{
    Workspace& workspace = frame.m_Workspace;
    const int64_t started = static_cast<int64_t>(std::time(nullptr));
    workspace.BatchCreation = true;
    bool opened = false;
    for (int pass = 0; pass < kMostBatchPasses; ++pass) {
        CDravikDoc* document = frame.OpenFormDocument(path);
        if (document == nullptr)
            break;
        BindJobData(*document, workspace);
        opened = true;
        CView* view = document->GetFirstView();
        const int again = view != nullptr ? CreatePDFWithSavedSettings(*view) : 0;
        frame.CloseFormWindow(document);
        if (again == 0)
            break;
    }
    workspace.BatchCreation = false;
    if (!opened || !WrittenSince(workspace.LastPDFPath, started))
        return std::nullopt;
    return workspace.LastPDFPath;
}
