#include "app/PdfBatch.h"

#include <ctime>

#include "app/BindJobData.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "job/CVplJob.h"
#include "model/CDravikDoc.h"
#include "pdf/run/CreatePDF.h"
#include "platform/files/FileSystem.h"
#include "platform/ui/CView.h"
#include "workspace/Workspace.h"

namespace {

constexpr int kMostBatchPasses = 4;

// Opening a job opens a tab for each of its other forms: they close with it.
void CloseWindowsOpenedSince(CMainFrame& frame, size_t windowsBefore)
{
    while (frame.m_FormWindows.size() > windowsBefore)
        frame.CloseFormWindow(frame.m_FormWindows.back()->document.get());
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
        const size_t windowsBefore = frame.m_FormWindows.size();
        CDravikDoc* document = frame.OpenFormDocument(path);
        if (document == nullptr)
            break;
        BindJobData(*document, workspace);
        opened = true;
        CView* view = document->GetFirstView();
        const int again = view != nullptr ? CreatePDFWithSavedSettings(*view) : 0;
        CloseWindowsOpenedSince(frame, windowsBefore);
        if (again == 0)
            break;
    }
    workspace.BatchCreation = false;
    if (!opened || !WrittenSince(workspace.LastPDFPath, started))
        return std::nullopt;
    return workspace.LastPDFPath;
}
