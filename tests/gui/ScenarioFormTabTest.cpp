// Closing the tab of a form opened on its own (no job) asks once whether to
// keep its changes, as File Close does.

#include <QMdiArea>
#include <QMdiSubWindow>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FormWindows.h"
#include "gui/MainWindow.h"
#include "model/CDravikDoc.h"

namespace {

using guitest::CommandScenarioTest;

TEST_F(CommandScenarioTest, ClosingAChangedFormsTabAsksOnceToSaveIt)
{
    // No reopen check: the user closes the changed form without saving it.
    recordCount_ = 10;
    // Cancel keeps the tab; No closes it without saving.
    QString answer = QStringLiteral("Cancel");
    guitest::MessageBoxAnswers answers([&](const QString& text) {
        return text.startsWith(QStringLiteral("Save changes")) ? answer : QString();
    });
    ASSERT_TRUE(StartWithPdfModule());
    const std::filesystem::path form = UserFolder() / "Forms" / "BusinessCard.dtd";
    guitest::AnswerFileDialog(form);
    ASSERT_TRUE(ChooseFromApplicationMenu("Open..."));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    ASSERT_FALSE(Frame().m_Workspace.m_ProjectOpen);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Right);
    ASSERT_TRUE(Document()->IsModified());
    const auto before = std::filesystem::last_write_time(form);

    QMdiSubWindow* tab = Window().MdiArea().activeSubWindow();
    ASSERT_TRUE(tab);
    tab->close();
    guitest::Settle(200);
    ASSERT_EQ(answers.Texts().filter("Save changes").size(), 1) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(Frame().m_FormWindows.size(), 1u) << "Cancel keeps the form open";

    answer = QStringLiteral("No");
    Window().MdiArea().activeSubWindow()->close();
    ASSERT_TRUE(guitest::SettleUntil([&] { return Frame().m_FormWindows.empty(); }));
    EXPECT_EQ(answers.Texts().filter("Save changes").size(), 2) << answers.Texts().join("\n").toStdString();
    EXPECT_EQ(std::filesystem::last_write_time(form), before);
}

}  // namespace
