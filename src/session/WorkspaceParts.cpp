// The workspace's constructor, destructor and resets stand above every
// subsystem whose state it holds, so its header can name them by name only.
#include "workspace/Workspace.h"

#include <algorithm>

#include "data/CVplJob.h"
#include "data/ConditionEvaluation.h"
#include "data/JobWindowState.h"
#include "data/PageRefreshState.h"
#include "data/RecordWalk.h"
#include "data/RunVariables.h"
#include "fonts/FrameFontTables.h"
#include "fonts/SystemFontNames.h"
#include "model/CDravikDoc.h"
#include "model/CImageSuper.h"
#include "model/DataFileState.h"
#include "model/OrvexDoc_struct.h"
#include "model/PostScript_map_record.h"
#include "resources/DeviceFonts.h"
#include "platform/printer/PrintSpoolerPort.h"

// The type is complete only in this file, where the subsystem headers are included. The workspace
// owns one instance through parts_ and reaches its members by reference.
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

// The references bind to members of *parts_, so parts_ has to be declared before them in the
// class. Replacing parts_ later would leave them all dangling.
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

// The body runs before any member is destroyed, so the calls below still find the state in parts_
// alive.
Workspace::~Workspace()
{
    // The raw pointer leaves the open-document list before reset() deletes the document; the other
    // order would leave a dangling entry.
    if (m_DefaultDoc) {
        RemoveOpenDocument(m_DefaultDoc.get());
        m_DefaultDoc.reset();
    }
    ClearWhereIveBeen();
    ReleaseAllOpenRecords();
    DestroyOrvexDocPool();
    // Another workspace may be the current one by now, and then it stays registered.
    if (GetWorkspace() == this)
        SetWorkspace(nullptr);
}

void Workspace::ResetRunState()
{
    ReleaseAllOpenRecords();
    ClearWhereIveBeen();
    m_RunVariables.Clear();
    // The data page of a PDF used as data and the record image kept for the next record.
    m_PageRefresh.dataPageCache.reset();
    // Image and path are dropped together, so that no path is left naming an image that is gone.
    m_PageRefresh.lastImage.reset();
    m_PageRefresh.lastImagePath.clear();
    m_DataRun.fieldValues[0].clear();
    m_DataRun.fieldValues[1].clear();
    m_DataRun.currentRecord = -1;
    m_DataRun.currentForm = -1;
    std::fill(std::begin(m_DataRun.runFlags), std::end(m_DataRun.runFlags), uint8_t{1});
    std::fill(std::begin(m_DataRun.runCounters), std::end(m_DataRun.runCounters), 0);
}

void Workspace::ClearWhereIveBeen()
{
    // The position goes back with the list, as an old index would point past the end of an empty
    // history.
    m_RecordWalk.history.clear();
    m_RecordWalk.historyPosition = 0;
}
