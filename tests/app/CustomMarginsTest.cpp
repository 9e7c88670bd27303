/*
 * Drives the custom margins dialog with scripted input and checks what reaches the document. A
 * test makes a form with Form(), queues a script for the dialog and then runs the command or
 * EditCustomMargins, which plays the script. The script has to be queued first, because the dialog
 * opens and closes inside that call. The checks cover the unit the margins are stored in, the
 * modified flag and a job's bleed.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/FrameCommandIds.h"
#include "app/PageMarginPresets.h"
#include "imposition/ui/CMarginSettings.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

constexpr UINT kCustomMargins = 33087;

class CustomMargins : public AppFixture {
protected:
    // A form in inches whose margins are 1 inch in whole dots.
    CDravikDoc& Form()
    {
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = *app_.MainFrame();
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        frame.m_Workspace.m_Preferences.OptionWords[0] &= 0x0FFFFFFFu;  // form unit inches
        CDravikDoc* document = frame.CreateNewFormDocument();
        StorePageMargins(*document, {300, 300, 300, 300, false});
        // Cleared after the margins are stored, so a later IsModified() tells only of the dialog's
        // edit.
        document->SetModifiedFlag(false);
        return *document;
    }
    CMainFrame& Frame() { return *app_.MainFrame(); }
};

TEST_F(CustomMargins, TypedMarginsAreStoredInTheSmallestUnitNeeded)
{
    CDravikDoc& document = Form();
    CString shown[4];
    host_.OnDialog(CMarginSettings::IDD, [&](platform::DialogDriver& d) {
        for (int i = 0; i < 4; ++i)
            shown[i] = d.Dialog().GetDlgItemText(CMarginSettings::kTop + static_cast<UINT>(i));
        EXPECT_FALSE(d.Dialog().GetDlgItem(CMarginSettings::kBleed)->IsWindowVisible());
        d.Type(CMarginSettings::kLeft, u"0.5").Type(CMarginSettings::kRight, u"2").Click(IDOK);
    });
    Frame().OnMarginPreset(kCustomMargins);
    // No step left over proves that the command really opened the dialog and used the script.
    EXPECT_EQ(host_.PendingSteps(), 0u);
    EXPECT_EQ(shown[0], u"1");
    // PageMargins runs left, top, right, bottom. At 300 dots to the inch, 0.5 becomes 150 and 2
    // becomes 600.
    EXPECT_EQ(DocumentMargins(document), (PageMargins{150, 300, 600, 300, false}));
    EXPECT_TRUE(document.IsModified());

    host_.OnDialog(CMarginSettings::IDD, [](platform::DialogDriver& d) {
        d.Type(CMarginSettings::kTop, u"0.333").Click(IDOK);
    });
    Frame().OnMarginPreset(kCustomMargins);
    // 0.333 inch is 99.9 dots, stored as 100 with the flag still false.
    EXPECT_EQ(DocumentMargins(document), (PageMargins{150, 100, 600, 300, false}));
    host_.OnDialog(CMarginSettings::IDD, [](platform::DialogDriver& d) {
        d.Type(CMarginSettings::kRight, u"1").Click(IDOK);
    });
    Frame().OnMarginPreset(kCustomMargins);
    // The 100 dots of the top come back from their text "0.3333".
    EXPECT_EQ(DocumentMargins(document), (PageMargins{15000, 9999, 30000, 30000, true}));
}

TEST_F(CustomMargins, UnchangedOrCancelledLeavesTheDocumentAlone)
{
    CDravikDoc& document = Form();
    host_.OnDialog(CMarginSettings::IDD, [](platform::DialogDriver& d) { d.Click(IDOK); });
    EXPECT_FALSE(Frame().EditCustomMargins(document));
    host_.OnDialog(CMarginSettings::IDD, [](platform::DialogDriver& d) {
        d.Type(CMarginSettings::kTop, u"2").Click(IDCANCEL);
    });
    EXPECT_FALSE(Frame().EditCustomMargins(document));
    EXPECT_EQ(DocumentMargins(document), (PageMargins{300, 300, 300, 300, false}));
    EXPECT_FALSE(document.IsModified());
}

TEST_F(CustomMargins, AJobsBleedIsShownAndTakenBack)
{
    CDravikDoc& document = Form();
    CVplJob job;
    job.options.bleed = 37500;  // 1/8 inch
    // The document points at a job on this test's stack, so the pointer is reset below before the
    // job goes away.
    document.Job = &job;
    CString bleedShown;
    host_.OnDialog(CMarginSettings::IDD, [&](platform::DialogDriver& d) {
        EXPECT_TRUE(d.Dialog().GetDlgItem(CMarginSettings::kBleed)->IsWindowVisible());
        bleedShown = d.Dialog().GetDlgItemText(CMarginSettings::kBleed);
        d.Click(IDOK);
    });
    EXPECT_FALSE(Frame().EditCustomMargins(document));
    // Bleed counts 300000 units to the inch: 37500 / 300000 = 0.125.
    EXPECT_EQ(bleedShown, u"0.125");
    EXPECT_EQ(job.options.bleed, 37500);
    document.Job = nullptr;
}

}  // namespace
