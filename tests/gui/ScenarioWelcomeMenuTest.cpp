// The Welcome Menu as a user meets it: captions under their buttons, closed
// and shown again with one click of its ribbon button.

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "ScenarioFixture.h"
#include "app/CMainFrame.h"
#include "app/CStartupMenu.h"
#include "app/FrameCommandIds.h"
#include "gui/DialogWidget.h"
#include "gui/MainWindow.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ScenarioTest;

// The label whose text is `caption`.
QLabel* Caption(QWidget& parent, const QString& caption)
{
    for (QLabel* label : parent.findChildren<QLabel*>())
        if (label->isVisible() && label->text().remove(QLatin1Char('&')) == caption)
            return label;
    return nullptr;
}

TEST_F(ScenarioTest, TheWelcomeMenusCaptionsStandUnderTheirButtonsAndOneClickShowsItAgain)
{
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitForWelcomeMenu());
    gui::DialogWidget& menu = *WelcomeMenu();
    menu.grab().save(guitest::BuildFile(QStringLiteral("scenario-welcome-menu.png")));
    const auto under = [&](const QString& buttonText, const QString& captionText) {
        SCOPED_TRACE(captionText.toStdString());
        QAbstractButton* button = ButtonByCaption(menu, buttonText);
        QLabel* caption = Caption(menu, captionText);
        ASSERT_TRUE(button && caption);
        const QRect b(button->mapTo(&menu, QPoint()), button->size());
        const QRect c(caption->mapTo(&menu, QPoint()), caption->size());
        // Just below the button, centred on it.
        EXPECT_GE(c.top(), b.bottom() - 1);
        EXPECT_LE(c.top() - b.bottom(), 12);
        EXPECT_LE(std::abs(c.center().x() - b.center().x()), 3);
    };
    under(QStringLiteral("Open"), QStringLiteral("Open"));
    under(QStringLiteral("Template"), QStringLiteral("New Job"));

    // Closed, then one click of the ribbon's button shows it again.
    ASSERT_TRUE(ClickButton(menu, QStringLiteral("Close")));
    ASSERT_TRUE(guitest::SettleUntil([&] { return WelcomeMenu() == nullptr; }));
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    EXPECT_TRUE(WaitForWelcomeMenu());

    // The same over an open job.
    ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Close")));
    ASSERT_TRUE(guitest::SettleUntil([&] { return WelcomeMenu() == nullptr; }));
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    ASSERT_TRUE(WaitForWelcomeMenu());
    auto* list = guitest::ChildAs<QTreeWidget>(*WelcomeMenu(), guitest::ControlName(CStartupMenu::kList));
    ASSERT_TRUE(list && list->topLevelItemCount() > 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    guitest::Settle();
    ASSERT_TRUE(ClickButton(*WelcomeMenu(), QStringLiteral("Open")));
    // The click is over once the job is open, not when its view first shows.
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && Frame().m_Workspace.m_ProjectOpen; }));
    if (gui::DialogWidget* shown = WelcomeMenu())
        ASSERT_TRUE(ClickButton(*shown, QStringLiteral("Close")));
    ASSERT_TRUE(guitest::SettleUntil([&] { return WelcomeMenu() == nullptr; }));
    ASSERT_TRUE(PressRibbon(ID_SHOW_STARTUP_MENU));
    EXPECT_TRUE(WaitForWelcomeMenu());
}

}  // namespace
