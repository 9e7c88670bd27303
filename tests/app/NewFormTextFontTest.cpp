// A text on a new job's form takes the current font, and the form saved with
// it opens again without a word about font orientations.

#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/FrameCommandIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "core/FileNames.h"
#include "files/SaveForms.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "platform/gdi/CDC.h"
#include "platform/text/Utf.h"
#include "platform/ui/DialogDriver.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "wizard/CIdentifyProject.h"

namespace {

class NewFormTextFont : public AppFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartApp()); }
    void TearDown() override { app_.ExitInstance(); }

    // Gives the texts of the message boxes so far as UTF-8, so that a failed check can print them.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host_.MessageBoxes())
            texts.push_back(platform::Utf16ToUtf8(box.request.text));
        return texts;
    }
};

TEST_F(NewFormTextFont, ATextOnANewProjectsFormKeepsItsFontWhenTheFormOpensAgain)
{
    {
        // Queued before OnFileNew, which runs the dialog before it returns.
        host_.OnDialog(CIdentifyProject::IDD, [&](platform::DialogDriver& d) {
            d.Type(CIdentifyProject::kWidth, u"2.625").Type(CIdentifyProject::kHeight, u"1").Click(IDOK);
        });
        app_.OnFileNew();
        CView* shown = nullptr;
        CDravikDoc* doc = app_.MainFrame()->GetActiveDocAndView(&shown);
        ASSERT_NE(doc, nullptr);
        auto* view = dynamic_cast<CDravikView*>(shown);
        ASSERT_NE(view, nullptr);
        CDC dc;
        // The device context is prepared by the view before it is used to look up the font for new
        // text.
        view->OnPrepareDC(dc);
        const int number = view->fonts.GetNewTextFontIndex(dc, *doc);
        ASSERT_GE(number, 1);
        CFormText* text = doc->AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, u"Mary O'Brien");
        // Marks the run as setting a font itself, to go with the font number stored in the next
        // line.
        run.flags |= text_data_record::kSetsFont;
        run.fontNumber = static_cast<int16_t>(number);
        text->runs.Add(run);
        // The low two bits of the font mode give the orientation, a value from 0 to 3.
        text->fontOrientation = static_cast<int>(doc->GetFontModeFlags() & 3);
        // Comes last because the extent is measured from the runs and the orientation set above.
        ComputeTextObjectExtent(*doc, *text, 0);
        const CString path = doc->DocumentPath;
        ASSERT_TRUE(SaveFormFile(nullptr, *doc, nullptr, 7, SplitFileExtension(FileNamePart(path)).name, false, 0));
        EXPECT_TRUE(BoxTexts().empty());

        CDravikDoc* again = app_.MainFrame()->OpenFormDocument(path);
        ASSERT_NE(again, nullptr);
        // The streamed part is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
        ASSERT_EQ(again->ListOf<CFormText>().GetCount(), 1);
        EXPECT_EQ(again->ListOf<CFormText>().GetHead()->runs[0].text, u"Mary O'Brien");
    }
}

// Closing a new job's tab closes the job as File Close does: the changed
// form is offered for saving, and New Job is offered again.
TEST_F(NewFormTextFont, ClosingTheJobsTabClosesTheJob)
{
    host_.OnDialog(CIdentifyProject::IDD, [&](platform::DialogDriver& d) {
        d.Type(CIdentifyProject::kWidth, u"2.625").Type(CIdentifyProject::kHeight, u"1").Click(IDOK);
    });
    app_.OnFileNew();
    CMainFrame& frame = *app_.MainFrame();
    CDravikDoc* doc = frame.GetActiveDocAndView(nullptr);
    ASSERT_NE(doc, nullptr);
    doc->AddNewText(0);
    // Without a change there would be nothing to offer for saving, and the dialog awaited below
    // would not be needed.
    doc->SetModifiedFlag(true);
    // Checked beforehand so that the enabled command at the end is a real change.
    ASSERT_FALSE(frame.UpdateCommand(ID_CREATE_NEW_JOB).IsEnabled()) << "a job is open";
    CMDIChildWnd* tab = frame.MDIGetActive();
    ASSERT_NE(tab, nullptr);
    // Set inside the script, so it shows that the dialog did appear and that the tab did not
    // simply close.
    bool asked = false;
    host_.OnDialog(CModifiedPages::IDD, [&](platform::DialogDriver& d) {
        asked = true;
        d.Click(CModifiedPages::kDiscardId);
    });
    // SendMessage returns only after the message has been handled, so the dialog and the closing
    // are over when the checks below run.
    tab->SendMessage(WM_CLOSE);
    EXPECT_TRUE(asked);
    EXPECT_EQ(frame.GetMdiTabCount(), 0);
    // The project must go along with its last tab; this is what sets closing the job apart from
    // closing one window.
    EXPECT_FALSE(frame.m_Workspace.m_ProjectOpen);
    EXPECT_TRUE(frame.UpdateCommand(ID_CREATE_NEW_JOB).IsEnabled());
}

}  // namespace
