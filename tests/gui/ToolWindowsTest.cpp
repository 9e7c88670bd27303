// The calculator window in the Qt host: its keys clicked, the display read,
// its Close button ends it. The screenshot is written beside the build.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CCalculator.h"
#include "gui/DialogWidget.h"
#include "gui/QtUiHost.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

TEST(QtCalculator, KeysClickedShowTheirResultAndCloseEndsTheWindow)
{
    gui::QtUiHost host(5);
    platform::UiSession session(host, platform::ClockMode::Steady);
    bool closed = false;
    auto* calculator = new CCalculator();
    // Records that the calculator itself reported its end, apart from the host dropping the
    // window; both are checked last.
    calculator->m_OnClosed = [&closed](CCalculator*) { closed = true; };
    ASSERT_TRUE(calculator->Create());
    // Exactly one window is waited for, so front() below is the calculator's.
    ASSERT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().size() == 1u; }));
    gui::DialogWidget* widget = host.ModelessDialogs().front();
    EXPECT_EQ(widget->windowTitle(), "Calculator");
    // Buttons are found by their character code: '1' is calculator-key-49. A failed assertion ends
    // just this lambda, not the test.
    const auto key = [&](char16_t k) {
        auto* button = widget->findChild<QPushButton*>(QStringLiteral("calculator-key-%1").arg(static_cast<int>(k)));
        ASSERT_TRUE(button) << static_cast<int>(k);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // 12 times 3.5 is 42, which the display must show without a trailing fraction.
    for (const char16_t k : std::u16string(u"12*3.5="))
        key(k);
    guitest::Settle();
    auto* display = widget->findChild<QLineEdit*>();
    ASSERT_TRUE(display);
    EXPECT_EQ(display->text(), "42");
    EXPECT_TRUE(widget->grab().save(guitest::BuildFile(QStringLiteral("calculator.png"))));

    // The Close button is found by its caption, and the loop runs on after a match, so with two
    // such buttons the last would be taken.
    QPushButton* close = nullptr;
    for (QPushButton* button : widget->findChildren<QPushButton*>())
        if (button->text() == "Close")
            close = button;
    ASSERT_TRUE(close);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().empty(); }));
    EXPECT_TRUE(closed);
}

}  // namespace
