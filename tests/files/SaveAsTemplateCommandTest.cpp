// The save-template command: the dialog driven as a user would, the entry
// written among the user's templates and the frame told when nothing was kept.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/ui/SaveAsTemplateCommand.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "job/CVplJob.h"
#include "platform/ui/DialogDriver.h"

namespace {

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
        WriteFile("Cards.tpl", "");
    }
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
    EXPECT_EQ(host_.PendingSteps(), 0u) << host_.Log().size();
    EXPECT_FALSE(window_.m_TemplateNotSaved);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "Template 'Ten up' saved");
    const std::string file = ReadFile("Cards_user.tpl");
    EXPECT_NE(file.find("NAME='Ten up'"), std::string::npos) << file;
    EXPECT_NE(file.find("VSIZE="), std::string::npos) << file;
    EXPECT_NE(file.find("MULTIUP=R,5,2"), std::string::npos) << file;
}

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

}  // namespace
