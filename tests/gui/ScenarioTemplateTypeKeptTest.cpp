// The template wizard opens on the template type the user chose last, in
// this run of the program and the next.

#include <QComboBox>

#include "CardWizardRoute.h"
#include "GuiTestSupport.h"
#include "app/FrameCommandIds.h"
#include "gui/DialogWidget.h"
#include "gui/SheetWidget.h"
#include "wizard/CImportTemplateChoose.h"

namespace {

using guitest::CommandScenarioTest;

class TemplateTypeKept : public CommandScenarioTest {
protected:
    // Welcome Menu > Template: the type shown as it opens, then `type`
    // chosen (none: left as it is), Next, and Cancel.
    QString OpenTemplateWizard(const QString& type)
    {
        QString shown;
        bool done = false;
        guitest::WhenShown("sheet", [&](QWidget& w) {
            auto& sheet = static_cast<gui::SheetWidget&>(w);
            guitest::Settle();
            QWidget& page = *sheet.ActivePanel();
            if (auto* types = guitest::ChildAs<QComboBox>(page, guitest::ControlName(CImportTemplateChoose::kType)))
                shown = types->currentText();
            if (!type.isEmpty()) {
                guitest::ChooseOnPage(page, CImportTemplateChoose::kType, type);
                ClickButton(sheet, QStringLiteral("Next >"));
                guitest::Settle();
            }
            done = true;
            ClickButton(sheet, QStringLiteral("Cancel"));
        });
        // After a cancelled wizard the user brings the menu back from the ribbon.
        if (!WelcomeMenu())
            PressRibbon(ID_SHOW_STARTUP_MENU);
        EXPECT_TRUE(WaitForWelcomeMenu());
        EXPECT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Template")));
        EXPECT_TRUE(guitest::SettleUntil([&] { return done; }));
        guitest::Settle(100);
        return shown;
    }
};

TEST_F(TemplateTypeKept, TheWizardOpensOnTheTypeChosenLast)
{
    {
        guitest::MessageBoxAnswers answers([](const QString&) { return QStringLiteral("Yes"); });
        ASSERT_TRUE(StartWithPdfModule());
        ASSERT_TRUE(WaitForWelcomeMenu());
        EXPECT_EQ(OpenTemplateWizard("Labels").toStdString(), "Cards");
        EXPECT_EQ(OpenTemplateWizard({}).toStdString(), "Labels") << "in the same run";
        CloseProgram();
    }
    guitest::MessageBoxAnswers answers([](const QString&) { return QStringLiteral("Yes"); });
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    EXPECT_EQ(OpenTemplateWizard({}).toStdString(), "Labels") << "in the next run";
}

}  // namespace
