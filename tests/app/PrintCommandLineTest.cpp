/*
 * Starts the application with a "/p" command line and compares the outcome with what a recording
 * printer received. A test first saves the form it needs, then sets the printer and the command
 * line, both before StartApp. StartApp returns false whether or not the form was printed, so the
 * printed flag, the recorded jobs and the message boxes tell the outcomes apart.
 */
#include "AppFixture.h"
#include "files/SaveForms.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "platform/printer/RecordingPrinter.h"
#include "platform/ui/Messages.h"

namespace {

// The print command line: the form is printed on the host's printer without
// a dialog, closed again, and start-up ends.
class PrintCommandLine : public AppFixture {
protected:
    // A letter form with one box, saved under the user folder.
    void WriteForm(const std::string& name)
    {
        {
            // The inner block ends the page's life before the frame goes, since the page was set
            // up with the frame's workspace.
            CMainFrame& frame = BuildFrame();
            CDravikDoc page;
            page.InitDefaults(&frame.m_Workspace, 1);
            page.PageWidthDots = 2550;
            page.PageHeightDots = 3300;
            CFormBox* box = page.AddNewBox(0);
            box->x = value_unit::Resolved(300000, 0);
            box->y = value_unit::Resolved(300000, 0);
            box->width = value_unit::Resolved(300000, 0);
            box->height = value_unit::Resolved(300000, 0);
            page.DocumentPath = Wide(name);
            ASSERT_TRUE(SaveForm(page));
        }
        frame_.reset();
        // Clears the global pointer to the frame just destroyed, so StartApp begins without one.
        SetMainFrame(nullptr);
    }

    testing_printer::RecordingPrinter printer_;
};

TEST_F(PrintCommandLine, PrintsTheFormOnceAndEnds)
{
    WriteForm("user/Forms/card.dtd");
    app_.m_Printer = &printer_;
    app_.m_CommandLine = {u"/p", Wide("user/Forms/card.dtd")};
    EXPECT_FALSE(StartApp());
    EXPECT_TRUE(app_.m_CommandLinePrinted);
    ASSERT_EQ(printer_.jobs.size(), 1u);
    const auto& job = printer_.jobs[0];
    EXPECT_TRUE(job.finished);
    EXPECT_EQ(job.title, "card.dtd");
    ASSERT_EQ(job.pages.size(), 1u);
    // An empty record here would mean that a page was started but the box never drawn.
    EXPECT_FALSE(job.pages[0].empty());  // the box
    EXPECT_TRUE(host_.MessageBoxes().empty());
    app_.ExitInstance();
}

TEST_F(PrintCommandLine, APrinterThatRefusesIsReported)
{
    WriteForm("user/Forms/card.dtd");
    // Refusal has to be set before StartApp, as the job is attempted inside it.
    printer_.refuse = true;
    host_.AnswerMessageBox(IDOK);
    app_.m_Printer = &printer_;
    app_.m_CommandLine = {u"/p", Wide("user/Forms/card.dtd")};
    EXPECT_FALSE(StartApp());
    EXPECT_FALSE(app_.m_CommandLinePrinted);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Could not start print job.");
    app_.ExitInstance();
}

// No form is saved, so the path leads nowhere and the printer must not see even an empty job.
TEST_F(PrintCommandLine, AMissingFormPrintsNothing)
{
    app_.m_Printer = &printer_;
    app_.m_CommandLine = {u"/p", Wide("user/Forms/gone.dtd")};
    EXPECT_FALSE(StartApp());
    EXPECT_FALSE(app_.m_CommandLinePrinted);
    EXPECT_TRUE(printer_.jobs.empty());
    app_.ExitInstance();
}

}  // namespace
