#include "workspace/Workspace.h"

#include <algorithm>

#include "data/ConditionEvaluation.h"
#include "model/DataScanProgress.h"
#include "model/DataFileState.h"
#include "data/PageRefreshState.h"
#include "data/RecordWalk.h"
#include "data/RunVariables.h"
#include "data/WalkProgress.h"
#include "workspace/OrvexDocument.h"
#include "workspace/RunProgress.h"
#include "model/PostScript_map_record.h"
#include "fonts/FrameFontTables.h"
#include "fonts/SystemFontNames.h"
#include "job/CVplJob.h"
#include "job/JobWindowState.h"
#include "media/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "resources/DeviceFonts.h"
#include "model/OrvexDoc_struct.h"
#include "platform/printer/PrintSpoolerPort.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/Messages.h"

namespace {

Workspace* g_workspace = nullptr;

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

Workspace* GetWorkspace() { return g_workspace; }

void SetWorkspace(Workspace* workspace) { g_workspace = workspace; }

struct Workspace::Parts {
    DataFrameState dataState;
    RunVariables runVariables;
    ConditionFrameState conditionState;
    RecordWalkState recordWalk;
    PageRefreshState pageRefresh;
    OCArray<PostScript_map_record> postScriptMap;
    std::vector<SystemFontNames> systemFontNames;
    DeviceFontList deviceFonts;
    FrameFontTables fontTables;
    JobWindowState jobWindow;
};

Workspace::Workspace()
    : parts_(std::make_unique<Parts>()),
      m_DataState(parts_->dataState),
      m_RunVariables(parts_->runVariables),
      m_ConditionState(parts_->conditionState),
      m_RecordWalk(parts_->recordWalk),
      m_PageRefresh(parts_->pageRefresh),
      m_PostScriptMap(parts_->postScriptMap),
      m_SystemFontNames(parts_->systemFontNames),
      m_DeviceFonts(parts_->deviceFonts),
      m_FontTables(parts_->fontTables),
      m_JobWindow(parts_->jobWindow)
{
    m_JobWindow.frame = this;
}

Workspace::~Workspace()
{
    if (m_DefaultDoc) {
        RemoveOpenDocument(m_DefaultDoc.get());
        m_DefaultDoc.reset();
    }
    ClearWhereIveBeen();
    ReleaseAllOpenRecords();
    DestroyOrvexDocPool();
    if (g_workspace == this)
        g_workspace = nullptr;
}

void Workspace::SetWindows(WindowRequests* windows)
{
    windows_ = windows ? windows : &headless_;
}

CDravikDoc* WindowRequests::GetActiveDocAndView(CView** view)
{
    if (view)
        *view = nullptr;
    const Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_DefaultDoc.get() : nullptr;
}

std::unique_ptr<WalkProgress> WindowRequests::OpenWalkProgress(const WalkProgressRequest&)
{
    return nullptr;
}

std::unique_ptr<DataScanProgress> WindowRequests::OpenScanProgress()
{
    return nullptr;
}

std::unique_ptr<RunProgress> WindowRequests::OpenRunProgress(const CString&, int)
{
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
    if (runErrorSink_) {
        runErrorSink_->ReportRunError(text);
        return;
    }
    ++runErrorCount_;
    const CStringArray lines = SplitLines(text);
    if (lines.empty())
        return;
    const auto found = std::search(runErrors_.begin(), runErrors_.end(), lines.begin(), lines.end());
    if (found == runErrors_.end())
        runErrors_.insert(runErrors_.end(), lines.begin(), lines.end());
}

void Workspace::ResetRunState()
{
    ReleaseAllOpenRecords();
    ClearWhereIveBeen();
    m_RunVariables.Clear();
    // The data page of a PDF used as data and the record image kept for the next record.
    m_PageRefresh.dataPageCache.reset();
    m_PageRefresh.lastImage.reset();
    m_PageRefresh.lastImagePath.clear();
    m_DataRun.fieldValues[0].clear();
    m_DataRun.fieldValues[1].clear();
    m_DataRun.currentRecord = -1;
    m_DataRun.currentForm = -1;
    std::fill(std::begin(m_DataRun.runFlags), std::end(m_DataRun.runFlags), uint8_t{1});
    std::fill(std::begin(m_DataRun.runCounters), std::end(m_DataRun.runCounters), 0);
}

void Workspace::ResetDataPosition()
{
    m_DataRun.recordPosition = 0;
    m_DataRun.recordCount = 0;
    m_DataRun.recordsRead = 0;
    m_DataRun.recordText.clear();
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

void Workspace::ClearWhereIveBeen()
{
    m_RecordWalk.history.clear();
    m_RecordWalk.historyPosition = 0;
}
