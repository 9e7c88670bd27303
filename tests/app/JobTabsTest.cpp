/*
 * Checks two things the frame does with several open forms: handing the design rotation from tab
 * to tab, and closing the forms other than a given one. The rotation passes through the frame's
 * current design view and its list of tab views, which the test fills by hand before it changes
 * tabs. Closing is judged by the forms left in the frame's window list and by the workspace's
 * project state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "app/FormWindows.h"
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
    first->rotation.OnDesignRotation90CW();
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

TEST_F(JobTabs, ClosingTheOtherFormsKeepsTheProjectOfTheKeptForm)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    for (bool project : {true, false}) {
        SCOPED_TRACE(project);
        std::vector<CDravikDoc*> forms;
        for (int i = 0; i < 3; ++i) {
            forms.push_back(frame.CreateNewFormDocument());
            // Cleared so that closing has no changes to offer for saving.
            forms.back()->SetModifiedFlag(false);
        }
        frame.m_Workspace.m_ProjectOpen = project;
        frame.m_Workspace.m_ProjectName = project ? u"Cards" : u"";
        frame.CloseOtherDocuments(forms[1]);
        ASSERT_EQ(frame.m_FormWindows.size(), 1u);
        EXPECT_EQ(frame.m_FormWindows[0]->document.get(), forms[1]);
        EXPECT_EQ(frame.m_Workspace.m_ProjectOpen, project);
        // Back at zero once the closing is over, so no nested close is left counted.
        EXPECT_EQ(frame.m_Workspace.m_NestedCloseCount, 0);
        // Reset before the last form closes. A null argument keeps no form, so the next round
        // starts with an empty list.
        frame.m_Workspace.m_ProjectOpen = false;
        frame.CloseOtherDocuments(nullptr);
        EXPECT_TRUE(frame.m_FormWindows.empty());
    }
    app_.ExitInstance();
}

}  // namespace
