#include "app/CMainFrame.h"

#include <algorithm>

namespace {

CMainFrame* g_mainFrame = nullptr;

CStringArray SplitLines(const CString& text)
{
    CStringArray lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

void CMainFrame::ReportRunError(const CString& text)
{
    ++runErrorCount_;
    const CStringArray lines = SplitLines(text);
    if (lines.empty())
        return;
    const auto found = std::search(runErrors_.begin(), runErrors_.end(), lines.begin(), lines.end());
    if (found == runErrors_.end())
        runErrors_.insert(runErrors_.end(), lines.begin(), lines.end());
}

CMainFrame* GetMainFrame() { return g_mainFrame; }

void SetMainFrame(CMainFrame* frame) { g_mainFrame = frame; }
