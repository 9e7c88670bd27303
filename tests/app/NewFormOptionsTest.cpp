// Options pressed on an open label form leaves its page as it was; a design
// font chosen there is the font of the next text.

#include <gtest/gtest.h>

#include "DesignViewFrame.h"
#include "app/CPreferencePropSheet.h"
#include "files/CreateNewProjectForms.h"
#include "platform/ui/SheetDriver.h"
#include "workspace/Workspace.h"

namespace {

using platform::SheetDriver;

class NewFormOptions : public DesignViewFrame {
protected:
    // Makes the form's page through the new-project path without its dialog. Sizes are stored at
    // 300000 units to one unit of the typed text, so 2.625 by 1 becomes 787500 by 300000.
    void MakeLabelPage(uint32_t orientation)
    {
        NewProjectAnswers answers;
        answers.projectName = u"Labels";
        answers.width = u"2.625";
        answers.height = u"1";
        answers.orientation = orientation;
        answers.skipForms = true;
        ASSERT_TRUE(CreateNewProjectForms(frame_->m_Workspace, *doc_, true, answers));
    }
    // The script is queued first because OnPreferences runs the sheet before it returns. No
    // pending step afterwards proves that the Options sheet really opened.
    void RunOptions(platform::HeadlessUiHost::SheetScript script)
    {
        host_.OnSheetTitled(u"Options", std::move(script));
        frame_->OnPreferences();
        EXPECT_EQ(host_.PendingSteps(), 0u);
    }
};

TEST_F(NewFormOptions, OkOnAnUntouchedSheetKeepsTheLabelPage)
{
    for (const uint32_t orientation : {0u, 1u}) {
        SCOPED_TRACE(orientation);
        MakeLabelPage(orientation);
        // Copied by value, so the later comparisons do not follow changes to the document.
        const MultiUpSettings_record before = doc_->PageSetup;
        const SIZE designBefore = doc_->DesignPageSize;
        // The second pass opens the sheet on the page the first one left, this time showing tab 1
        // as well, which must not change the page either. Both passes are compared with the page
        // as first made, so small shifts cannot add up unseen.
        for (const bool visitLayout : {false, true}) {
            RunOptions([&](SheetDriver& s) {
                if (visitLayout)
                    s.SelectTab(1);
                s.Ok();
            });
            EXPECT_EQ(doc_->PageSetup.pageWidthDots, before.pageWidthDots) << visitLayout;
            EXPECT_EQ(doc_->PageSetup.pageHeightDots, before.pageHeightDots) << visitLayout;
            EXPECT_EQ(doc_->PageSetup.Orientation(), before.Orientation()) << visitLayout;
            EXPECT_EQ(doc_->DesignPageSize.cx, designBefore.cx) << visitLayout;
            EXPECT_EQ(doc_->DesignPageSize.cy, designBefore.cy) << visitLayout;
            EXPECT_EQ(doc_->PageWidth, 787500) << visitLayout;
            EXPECT_EQ(doc_->PageHeight, 300000) << visitLayout;
        }
    }
}

TEST_F(NewFormOptions, ADesignFontChosenInOptionsIsTheNextTextsFont)
{
    RunOptions([](SheetDriver& s) {
        // Page() drives the page on show, so the tab has to be selected first.
        s.SelectTab(2);
        s.Page().Select(CGridPreferencePage::kFont, u"Courier").Select(CGridPreferencePage::kFontSize, u"10");
        s.Ok();
    });
    EXPECT_EQ(frame_->m_Workspace.m_CurrentFontName, u"Courier");
    // The size is held in hundredths of a point: 10 becomes 1000.
    EXPECT_EQ(frame_->m_Workspace.m_CurrentFontSize, 1000);
}

}  // namespace
