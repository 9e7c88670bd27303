/*
 * Checks that a font size or face set through the view's fonts member ends up both in the main
 * frame's workspace and in the ribbon combos. The size calls name no frame, so Frame() has to
 * register one with SetMainFrame before they run. Sizes count in hundredths of a point: 1100 shows
 * as 11.
 */
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/FrameCommandIds.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

namespace {

class CurrentFont : public AppFixture {
protected:
    CMainFrame& Frame()
    {
        CMainFrame& frame = BuildFrame();
        frame.OnCreate();
        SetMainFrame(&frame);
        frame.FillRibbonCombo(ID_SELECT_FONT_SIZE, {u"10", u"11", u"12"});
        return frame;
    }
};

TEST_F(CurrentFont, TheSizeGoesToTheFrameAndShowsAsItsEntryOrAsEditText)
{
    CMainFrame& frame = Frame();
    frame.m_Workspace.m_CurrentFontSize = 1200;
    CDravikView view;
    // Starts at -2 so that the 1 checked below must come from the call.
    int index = -2;

    EXPECT_TRUE(view.fonts.SetCurrentFontSize(1100));
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontSize, 1100);
    EXPECT_EQ(frame.GetRibbonComboTextAndIndex(ID_SELECT_FONT_SIZE, index), u"11");
    EXPECT_EQ(index, 1);

    EXPECT_FALSE(view.fonts.SetCurrentFontSize(1100)) << "the same size is no change";

    // 1050 is 10.5, which the combo's entries 10, 11 and 12 lack, so it shows as edit text.
    EXPECT_TRUE(view.fonts.SetCurrentFontSize(1050));
    EXPECT_EQ(frame.GetRibbonComboText(ID_SELECT_FONT_SIZE), u"10.5");

    frame.SetRibbonFontSize(0);
    EXPECT_EQ(frame.GetRibbonComboText(ID_SELECT_FONT_SIZE), u"");
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontSize, 1050) << "an empty size keeps the current one";
}

TEST_F(CurrentFont, ANewFaceBecomesCurrentWithoutBoldOrItalicAndIsSelectedInTheRibbon)
{
    CMainFrame& frame = Frame();
    CDravikDoc doc;
    CDravikView view;
    frame.m_Workspace.m_CurrentFontName = u"Arial";
    frame.m_Workspace.m_CurrentBold = frame.m_Workspace.m_CurrentItalic = true;

    EXPECT_FALSE(view.fonts.SetCurrentFont(frame, doc, u"Arial", false, kFontChangeFace, 0));
    EXPECT_TRUE(frame.m_Workspace.m_CurrentBold) << "the same face keeps the style";

    // False again although the face changes, so the return value does not tell a new face from the
    // same one.
    EXPECT_FALSE(view.fonts.SetCurrentFont(frame, doc, u"Courier", false, kFontChangeFace, 0));
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontName, u"Courier");
    EXPECT_FALSE(frame.m_Workspace.m_CurrentBold);
    EXPECT_FALSE(frame.m_Workspace.m_CurrentItalic);
    EXPECT_EQ(frame.GetRibbonComboText(ID_SELECT_FONT), u"Courier");
}

}  // namespace
