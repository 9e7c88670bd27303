// A job's form whose line-data settings differ from the job's: after Yes the
// program opens the line-data sheet preset from the job, and stores what it
// gives.

#include <gtest/gtest.h>

#include <fstream>

#include "AppFixture.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "dataui/CDataEditLine.h"
#include "files/JobDataCheck.h"
#include "model/CDravikDoc.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SheetDriver.h"

namespace {

class JobFormDataCheck : public AppFixture {
protected:
    // Builds a form and a job that agree in their line-data settings except for lines per page, 66
    // on the form and 60 in the job. A 60 seen later in the sheet or on the form can therefore
    // only have come from the job.
    CDravikDoc& Form()
    {
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = *app_.MainFrame();
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        frame.m_Workspace.m_JobWindow.windowOpen = true;
        WriteFile("user/Data/statement.txt", "ACCOUNT 1\r\nTOTAL 5\r\n\fACCOUNT 2\r\nTOTAL 7\r\n");
        CDravikDoc& document = *frame.CreateNewFormDocument();
        document.DocumentPath = u"card.dtd";
        // The form borrows the address of a fixture member, so the link has to be cut before job_
        // goes.
        document.Job = &job_;
        Line(document.DataSettings.definition, 66);
        document.DataSettings.dataFileName = Wide("user/Data/statement.txt");
        Line(job_.dataDefinition, 60);
        job_.lineData = true;
        job_.dataFileName = Wide("user/Data/statement.txt");
        return document;
    }
    static void Line(DataDefinition& definition, int32_t lines)
    {
        definition.isLineData = 1;
        definition.lineLength = 132;
        definition.linesPerPage = lines;
        definition.breakMode = kBreakFixed;
    }
    // Derived members are destroyed before the AppFixture part that holds app_, so forms still
    // open would be left pointing at a dead job_. The frame is tested first because it may not
    // exist if the start failed.
    ~JobFormDataCheck() override
    {
        if (app_.MainFrame())
            for (const auto& window : app_.MainFrame()->m_FormWindows)
                window->document->Job = nullptr;
    }

    CVplJob job_;
};

TEST_F(JobFormDataCheck, YesOpensTheLineSheetPresetFromTheJob)
{
    CDravikDoc& form = Form();
    CString shownLines;
    host_.AnswerMessageBox(IDYES);
    host_.OnSheet([&](platform::SheetDriver& sheet) {
        // Read before Ok, so this is the preset and not something entered.
        shownLines = sheet.Page().Text(CDataEditLine::kLinesEdit);
        sheet.Ok();
    });
    uint8_t failed = 0;
    CheckFormDataAgainstJob(job_, form, 0, u"card.dtd", failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(shownLines, u"60");
    EXPECT_EQ(form.DataSettings.definition.linesPerPage, 60);
}

TEST_F(JobFormDataCheck, ACancelledSheetLeavesTheFormAndFailsIt)
{
    CDravikDoc& form = Form();
    host_.AnswerMessageBox(IDYES);
    host_.OnSheet([](platform::SheetDriver& sheet) { sheet.Cancel(); });
    // Cancelling the sheet brings a second message box, the Stop message checked below, and it
    // needs its own queued answer.
    host_.AnswerMessageBox(IDOK);
    uint8_t failed = 0;
    CheckFormDataAgainstJob(job_, form, 0, u"card.dtd", failed);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(form.DataSettings.definition.linesPerPage, 66);
    EXPECT_EQ(host_.MessageBoxes().back().request.icon, platform::MessageIcon::Stop);
}

}  // namespace
