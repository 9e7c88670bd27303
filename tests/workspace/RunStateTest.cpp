/*
 * Checks that one ResetRunState call clears what a run leaves in a Workspace: variables, field
 * values, counters and cached page images.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/PageRefreshState.h"
#include "data/RunVariables.h"
#include "model/CImageSuper.h"
#include "workspace/Workspace.h"

namespace {

TEST(RunState, ResetEmptiesTheRunsVariablesValuesAndCachedImages)
{
    Workspace workspace;
    // Each value set here differs from the one expected after the reset, so a member that the
    // reset skipped fails its check.
    workspace.m_RunVariables.Store(u"Total", u"12", 3);
    workspace.m_DataRun.fieldValues[0] = {u"a"};
    workspace.m_DataRun.currentRecord = 7;
    workspace.m_DataRun.runCounters[2] = 5;
    workspace.m_PageRefresh.dataPageCache = std::make_unique<CImageSuper>();
    workspace.m_PageRefresh.lastImage = std::make_unique<CImageSuper>();
    workspace.m_PageRefresh.lastImagePath = u"seal.tif";

    workspace.ResetRunState();
    EXPECT_EQ(workspace.m_RunVariables.Count(), 0);
    EXPECT_TRUE(workspace.m_DataRun.fieldValues[0].empty());
    // The record position goes back to -1, not to 0 as the counters do.
    EXPECT_EQ(workspace.m_DataRun.currentRecord, -1);
    EXPECT_EQ(workspace.m_DataRun.runCounters[2], 0);
    EXPECT_EQ(workspace.m_PageRefresh.dataPageCache, nullptr);
    EXPECT_EQ(workspace.m_PageRefresh.lastImage, nullptr);
    EXPECT_TRUE(workspace.m_PageRefresh.lastImagePath.empty());
}

}  // namespace
