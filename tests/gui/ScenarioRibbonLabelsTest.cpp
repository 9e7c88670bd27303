// The ribbon's labels stand whole in a window 1200 pixels wide.

#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "ScenarioFixture.h"
#include "gui/MainWindow.h"

namespace {

using guitest::ScenarioTest;

// Opens each ribbon tab in turn and measures its laid-out widgets against the window: edit boxes
// must have their full width, groups must end inside it, and buttons must be wide enough for their
// text.
TEST_F(ScenarioTest, EveryRibbonLabelStandsWholeAt1200Pixels)
{
    recordCount_ = 20;
    ASSERT_TRUE(StartProgram());
    Window().resize(1200, 800);
    guitest::Settle(100);
    auto* tabs = qobject_cast<QTabWidget*>(Window().menuWidget());
    ASSERT_TRUE(tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        // The page has to be current and settled before measuring, because Qt does not lay out or
        // show hidden tab pages.
        tabs->setCurrentIndex(i);
        guitest::Settle();
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        QWidget& page = *tabs->widget(i);
        EXPECT_LE(page.minimumSizeHint().width(), 1200) << "the tab needs a wider window";
        for (QLineEdit* edit : page.findChildren<QLineEdit*>()) {
            // QWIDGETSIZE_MAX is Qt's default, meaning no maximum was set, so such an edit has no
            // intended width to compare with.
            if (!edit->isVisible() || edit->maximumWidth() == QWIDGETSIZE_MAX)
                continue;
            EXPECT_EQ(edit->width(), edit->maximumWidth()) << "squeezed: " << edit->placeholderText().toStdString();
        }
        for (QGroupBox* group : page.findChildren<QGroupBox*>())
            EXPECT_LE(group->mapTo(&Window(), QPoint(group->width(), 0)).x(), 1200)
                << "off the window: " << group->title().toStdString();
        for (QToolButton* button : page.findChildren<QToolButton*>()) {
            if (!button->isVisible())
                continue;
            const QFontMetrics metrics(button->font());
            int widest = 0;
            // text() returns a copy, so dropping the mnemonic marks leaves the button alone. Lines
            // are measured separately: "Go to\n&Record" needs the wider of "Go to" and "Record".
            for (const QString& line : button->text().remove(QLatin1Char('&')).split(QLatin1Char('\n')))
                widest = std::max(widest, metrics.horizontalAdvance(line));
            EXPECT_GE(button->width(), button->sizeHint().width()) << "cut: " << button->text().toStdString();
            EXPECT_GT(button->width(), widest) << "cut: " << button->text().toStdString();
            EXPECT_GE(button->mapTo(&Window(), QPoint(button->width(), 0)).x(), 0);
            EXPECT_LE(button->mapTo(&Window(), QPoint(button->width(), 0)).x(), 1200)
                << "off the window: " << button->text().toStdString();
        }
    }
}

}  // namespace
