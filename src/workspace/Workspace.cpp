/*
 * Keeps the pointer to the registered workspace, supplies the answers used when no windows are
 * attached, and gathers a run's errors and written files. An error goes to the drawing thread's
 * keeper if that takes it, else to the installed sink, else into the workspace's own list.
 * Resetting the data position and clearing the record state touch separate fields of the same run
 * state, so neither replaces the other.
 */
#include "workspace/Workspace.h"

#include <algorithm>

#include "workspace/RunMessageKeeper.h"
#include "workspace/OrvexDocument.h"
#include "workspace/RunProgress.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"

namespace {

// Not owned: whoever registers a workspace must register null or another before destroying it.
Workspace* g_workspace = nullptr;

CStringArray SplitLines(const CString& text)
{
    CStringArray lines;
    size_t start = 0;
    // Empty lines are dropped: "a\n\nb" gives "a" and "b". A last line without a newline ends at
    // size(), so start becomes size() + 1 and the loop stops.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

Workspace* GetWorkspace() { return g_workspace; }

void SetWorkspace(Workspace* workspace) { g_workspace = workspace; }

void Workspace::SetWindows(WindowRequests* windows)
{
    // Never null, since Windows() dereferences it unchecked.
    windows_ = windows ? windows : &headless_;
}

CDravikDoc* WindowRequests::GetActiveDocAndView(CView** view)
{
    if (view)
        *view = nullptr;
    const Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_DefaultDoc.get() : nullptr;
}

std::unique_ptr<RunProgress> WindowRequests::OpenRunProgress(const CString&, int)
{
    // Defined here because unique_ptr needs the complete RunProgress, which the header only
    // forward-declares.
    return nullptr;
}

std::optional<SaveAsChoice> WindowRequests::AskSaveAsFileName(const CString& proposed, const CString& filter,
                                                              std::u16string_view title)
{
    CFileDialog dialog(false, u"hvj", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    dialog.SetFilterIndex(1);
    dialog.SetTitle(CString(title));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return SaveAsChoice{dialog.GetPathName(), dialog.GetFileExt(), dialog.GetFileTitle(), false};
}

void Workspace::ReportRunError(const CString& text)
{
    // A sheet being drawn keeps its messages until the run takes it.
    if (KeepRunErrorOnThread(text))
        return;
    // Counts repeats and empty texts too, unlike runErrorCount_.
    ++runErrorsHandedOver_;
    if (runErrorSink_) {
        runErrorSink_->ReportRunError(text);
        return;
    }
    // Counted as listed: an error the list holds already is not another.
    const CStringArray lines = SplitLines(text);
    // Searching an empty list for no lines returns end(), which would count a blank error.
    if (lines.empty())
        return;
    // Matches a consecutive run of lines: with A, B, C listed, "B\nC" is a repeat but "A\nC" is
    // new.
    const auto found = std::search(runErrors_.begin(), runErrors_.end(), lines.begin(), lines.end());
    if (found != runErrors_.end())
        return;
    ++runErrorCount_;
    runErrors_.insert(runErrors_.end(), lines.begin(), lines.end());
}

void Workspace::NoteRunFileWritten(const CString& path)
{
    // A file written twice in one run (a part saved again under a name the
    // user chose) is one file.
    if (std::find(RunFilesWritten.begin(), RunFilesWritten.end(), path) == RunFilesWritten.end())
        RunFilesWritten.push_back(path);
}

void Workspace::ResetDataPosition()
{
    m_DataRun.recordPosition = 0;
    m_DataRun.recordCount = 0;
    m_DataRun.recordsRead = 0;
    m_DataRun.recordText.clear();
    // Empties each list but keeps the lists themselves.
    for (CStringArray& fields : m_DataRun.fieldData)
        fields.clear();
    m_DataRun.fieldCounter = 0;
}

void Workspace::ClearRecordState()
{
    for (CString& text : m_DataRun.recordTexts)
        text.clear();
    std::fill(std::begin(m_DataRun.recordCounters), std::end(m_DataRun.recordCounters), 0);
}
