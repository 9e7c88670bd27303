// The Welcome Menu's "Date Last Modified" of a job whose form alone was
// saved: Ctrl+S on the job's form is a change of the job, and the job's
// date says so.

#include <chrono>
#include <filesystem>

#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CStartupMenu.h"
#include "app/FrameCommandIds.h"
#include "gui/DialogWidget.h"
#include "model/CDravikDoc.h"

namespace {

using guitest::CommandScenarioTest;

// Gives the text in column 1 of the top-level row whose column 0 is the name, or an empty string
// when the list or the row is not there.
QString WelcomeDatesShown(QWidget& menu, const QString& name)
{
    auto* list = guitest::ChildAs<QTreeWidget>(menu, guitest::ControlName(CStartupMenu::kList));
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i)->text(1);
    return {};
}

TEST_F(CommandScenarioTest, SavingAJobsFormDatesTheJobInTheWelcomeMenu)
{
    recordCount_ = 3;
    const std::filesystem::path job = ExampleJob();
    // 9600 hours, or 400 days: far enough back that a date shown without its time of day still
    // changes on saving.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::filesystem::last_write_time(job, old);
    // The form is dated back as well, and both before the program starts, so the menu's first
    // reading sees old dates.
    std::filesystem::last_write_time(job.parent_path() / "BusinessCard.dtd", old);
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithPdfModule());
    ASSERT_TRUE(WaitForWelcomeMenu());
    const QString before = WelcomeDatesShown(*WelcomeMenu(), "BusinessCards.hvj");
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(WelcomeMenuButton("BusinessCards.hvj", "Open"));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    // Every object a step to the right, and Ctrl+S.
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Right);
    ASSERT_TRUE(Document()->IsModified());
    PressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(guitest::SettleUntil([&] { return !Document()->IsModified(); }));
    // A save now lands about 400 days after the old time, so the limit of 399 leaves a day to
    // spare and an untouched file fails.
    EXPECT_GT(std::filesystem::last_write_time(job), old + std::chrono::hours(24 * 399));
    ASSERT_TRUE(ChooseFromApplicationMenu("Close"));
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    ASSERT_TRUE(WaitForWelcomeMenu());
    ASSERT_TRUE(guitest::SettleUntil([&] { return WelcomeDatesShown(*WelcomeMenu(), "BusinessCards.hvj") != before; }))
        << before.toStdString();
    // No message box may have come up, neither on saving nor on closing.
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join("\n").toStdString();
}

}  // namespace
