// The save-template command: the dialog driven as a user would, the entry
// written among the user's templates and the frame told when nothing was kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FilesFixture.h"
#include "model/ProjectFolders.h"
#include "files/ui/SaveAsTemplateCommand.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "data/CVplJob.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

// Gives the document a job of ten cards, five rows by two columns, on a portrait sheet, while the
// page itself is landscape. Tests queue the dialog's steps and the message box answers before
// calling SaveAsTemplate, then read the entry back from the _user file beside the template file.
class SaveAsTemplateCommand : public FilesFixture {
protected:
    SaveAsTemplateCommand()
    {
        job_.multiUp = true;
        job_.sheet.multiUp.rows = 5;
        job_.sheet.multiUp.columns = 2;
        job_.paperWidth = 2550000;
        job_.paperHeight = 3300000;
        doc().Job = &job_;
        doc().TemplateType = kTemplateCards;
        doc().PageWidth = 1050000;
        doc().PageHeight = 600000;
        // The record's page is one up; its printable part is another size.
        MultiUpSettings_record& page = doc().PageSetup;
        page.pageWidth = value_unit::Resolved(1050000, page.pageWidth.Unit());
        page.pageHeight = value_unit::Resolved(600000, page.pageHeight.Unit());
        page.virtualWidth = value_unit::Resolved(3200000, page.virtualWidth.Unit());
        page.virtualHeight = value_unit::Resolved(2450000, page.virtualHeight.Unit());
        // The template file exists but is empty and has another name than Cards_user.tpl, so what
        // the tests find in the latter was written by the save.
        WriteFile("Cards.tpl", "");
    }
    // job_ goes away before the base fixture's document, so the pointer to it is taken out first.
    ~SaveAsTemplateCommand() override { doc().Job = nullptr; }

    CVplJob job_;
};

TEST_F(SaveAsTemplateCommand, ANamedTemplateIsWrittenAndReported)
{
    host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveAsTemplate::kTemplate, u"Ten up").Click(IDOK);
    });
    host_.AnswerMessageBox(IDOK);
    SaveAsTemplate(window_, doc());
    // No step left over means that the dialog and the message box both really appeared.
    EXPECT_EQ(host_.PendingSteps(), 0u) << host_.Log().size();
    EXPECT_FALSE(window_.m_TemplateNotSaved);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Template 'Ten up' saved");
    const std::string file = ReadFile("Cards_user.tpl");
    // A name with a blank is written in quotes; the single word of the next test is not.
    EXPECT_NE(file.find("NAME='Ten up'"), std::string::npos) << file;
    // Sizes are written divided by 1000: 1050000 becomes 1050 and 600000 becomes 600.
    EXPECT_NE(file.find("VSIZE=L,1050,600\n"), std::string::npos) << file;
    EXPECT_NE(file.find("MULTIUP=R,5,2"), std::string::npos) << file;
}

// With no job there is no arrangement to record, so the entry has a PSIZE but no VSIZE.
TEST_F(SaveAsTemplateCommand, AFormWithoutAJobIsSavedAsOnePageOnItsOwnSheet)
{
    doc().Job = nullptr;
    host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveAsTemplate::kTemplate, u"Single").Click(IDOK);
    });
    host_.AnswerMessageBox(IDOK);
    SaveAsTemplate(window_, doc());
    EXPECT_EQ(host_.PendingSteps(), 0u);
    EXPECT_FALSE(window_.m_TemplateNotSaved);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Template 'Single' saved");
    const std::string file = ReadFile("Cards_user.tpl");
    EXPECT_NE(file.find("NAME=Single"), std::string::npos) << file;
    EXPECT_NE(file.find("PSIZE="), std::string::npos) << file;
    EXPECT_EQ(file.find("VSIZE="), std::string::npos) << file;
}

// The name is typed before Cancel is pressed, so it is the button that decides; no message box
// answer is queued because none appears.
TEST_F(SaveAsTemplateCommand, CancelKeepsNothingAndTellsTheFrame)
{
    host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveAsTemplate::kTemplate, u"Ten up").Click(IDCANCEL);
    });
    SaveAsTemplate(window_, doc());
    EXPECT_TRUE(window_.m_TemplateNotSaved);
    EXPECT_FALSE(Exists("Cards_user.tpl"));
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

// Orientation is looked up in three places in turn. A fixed page record wins: orientation 1 gives
// P although the job's default is 2. Without the fixed flag the default 2 gives J, while the
// default 4 does not settle it, so the document's landscape page gives L.
TEST_F(SaveAsTemplateCommand, TheSheetTakesTheJobsFixedThenItsFormsThenTheFormsOrientation)
{
    struct Case {
        bool fixed;
        int32_t jobOrientation;
        const char* psize;
    };
    // The document's page is landscape (L); the job's page record says portrait.
    for (const Case c : {Case{true, 2, "PSIZE=P,"}, Case{false, 2, "PSIZE=J,"}, Case{false, 4, "PSIZE=L,"}}) {
        job_.pageSetup.flags = c.fixed ? MultiUpSettings_record::kOrientationFixed : 0;
        job_.pageSetup.SetOrientation(1);
        job_.defaultOrientation = c.jobOrientation;
        // An entry left by the round before could satisfy the search, so each round starts without
        // the file.
        std::filesystem::remove(Path("Cards_user.tpl"));
        host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
            d.Type(CSaveAsTemplate::kTemplate, u"Ten up").Click(IDOK);
        });
        host_.AnswerMessageBox(IDOK);
        SaveAsTemplate(window_, doc());
        const std::string file = ReadFile("Cards_user.tpl");
        EXPECT_NE(file.find(c.psize), std::string::npos) << c.psize << "\n" << file;
    }
    EXPECT_EQ(host_.PendingSteps(), 0u);
}

TEST_F(SaveAsTemplateCommand, APdfTemplateNamesThePdfOfTheFirstForm)
{
    doc().TemplateType = kTemplatePdf;
    WriteFile("PDF.tpl", "");
    job_.formEntries.resize(1);
    // The PDF is found by the form's name without its page number and extension: Mailer_1.dtd
    // leads to Mailer.pdf.
    job_.formEntries[0].name = u"Mailer_1.dtd";
    const std::string pdf = platform::ToOsPath(GetFormsFolder(doc(), false)) + "/Mailer.pdf";
    std::filesystem::create_directories(std::filesystem::path(pdf).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command looks for it.
    std::ofstream(pdf) << "%PDF-1.4\n";
    host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveAsTemplate::kTemplate, u"Split").Click(IDOK);
    });
    host_.AnswerMessageBox(IDOK);
    SaveAsTemplate(window_, doc());
    const std::string file = ReadFile("PDF_user.tpl");
    EXPECT_NE(file.find("SPLITPDF="), std::string::npos) << file;
    EXPECT_NE(file.find("Mailer.pdf"), std::string::npos) << file;
}

TEST_F(SaveAsTemplateCommand, AVoruVodTemplateAsksOnceWhetherItGoesToTheCutter)
{
    doc().TemplateType = kTemplateVoruVod;
    WriteFile("VUV.tpl", "");
    job_.feedCode = 1;
    for (int round = 0; round < 2; ++round) {
        host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
            d.Type(CSaveAsTemplate::kTemplate, u"Cutter").Click(IDOK);
        });
        host_.AnswerMessageBox(IDOK);
        // The first round shows two boxes, the saved notice and then the cutter question; the
        // second shows the notice alone, which makes 3 in all. The two flags checked at the end
        // hold the remembered answer on window_, which both rounds share.
        if (round == 0)
            host_.AnswerMessageBox(IDYES, true);
        SaveAsTemplate(window_, doc());
    }
    EXPECT_EQ(host_.PendingSteps(), 0u);
    ASSERT_EQ(host_.MessageBoxes().size(), 3u) << "asked in the first round only";
    EXPECT_EQ(BoxText(1), "Sending template to VoruVod; is it turned on and has Main menu active?");
    EXPECT_TRUE(window_.m_TemplateSend);
    EXPECT_TRUE(window_.m_TemplateNoMoreQuestions);
}

// A job made from a cutter template keeps that template's number, though the
// form itself names none.
TEST_F(SaveAsTemplateCommand, ACutterTemplateIsSavedUnderTheJobsNumber)
{
    doc().TemplateType = kTemplateVoruVod;
    // Zero on the form leaves the number to the job: its minor 12 shows up in the message and as
    // the second field of TYPE.
    doc().TemplateNumber = 0;
    WriteFile("VUV.tpl", "");
    job_.sheet.templ.number = kTemplateVoruVod;
    job_.sheet.templ.minor = 12;
    host_.OnDialog(CSaveAsTemplate::IDD, [](platform::DialogDriver& d) {
        d.Type(CSaveAsTemplate::kTemplate, u"Cutter").Click(IDOK);
    });
    host_.AnswerMessageBox(IDOK);
    SaveAsTemplate(window_, doc());
    ASSERT_GE(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Template #12 'Cutter' saved");
    EXPECT_NE(ReadFile("VUV_user.tpl").find("TYPE=5,12"), std::string::npos);
}

}  // namespace
