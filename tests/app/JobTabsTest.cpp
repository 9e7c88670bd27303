#include <gtest/gtest.h>

#include "AppFixture.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

namespace {

using JobTabs = AppFixture;

TEST_F(JobTabs, TheDesignRotationFollowsTheUserFromTabToTab)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    frame.m_Workspace.m_PageFollowsRecord = false;
    auto* first = dynamic_cast<CDravikView*>(frame.CreateNewFormDocument()->GetFirstView());
    auto* second = dynamic_cast<CDravikView*>(frame.CreateNewFormDocument()->GetFirstView());
    ASSERT_TRUE(first && second);
    frame.m_CurrentDesignView = first;
    EXPECT_EQ(frame.OnChangeActiveTab(0, 2), 0);  // the first change only records the tab
    frame.m_TabViews[0] = first;
    frame.m_TabViews[1] = second;

    // The view left behind turns upright; one that keeps no rotation takes it.
    first->OnDesignRotation90CW();
    frame.OnChangeActiveTab(1, 2);
    EXPECT_EQ(first->designRotation, 0);
    EXPECT_EQ(second->designRotation, 1);

    // Back again: the rotation comes along the other way.
    frame.m_CurrentDesignView = second;
    frame.OnChangeActiveTab(0, 2);
    EXPECT_EQ(second->designRotation, 0);
    EXPECT_EQ(first->designRotation, 1);
    app_.ExitInstance();
}

}  // namespace
