/*
 * Checks the Qt host's clipboard against the system clipboard in both directions, and drives a
 * popup menu by keyboard to see which command id comes back. The menu call blocks, so its key
 * presses are queued with WhenShown beforehand.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/QtUiHost.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

TEST(QtClipboard, TextAndPrivateFormatTravelThroughTheSystemClipboard)
{
    gui::QtUiHost host;
    platform::Clipboard& clipboard = host.GetClipboard();
    const UINT format = clipboard.RegisterFormat(u"Fluent_Objects");
    clipboard.Empty();
    clipboard.SetText(u"Grüße");
    // The zero in the middle shows that the data is carried by length and not as a string; the
    // comparison below passes the length 4 for the same reason.
    clipboard.SetData(format, {1, 2, 0, 3});

    const QMimeData* system = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->text(), QString::fromUtf8("Grüße"));
    EXPECT_EQ(system->data("application/x-torvanis-Fluent_Objects"), QByteArray("\x01\x02\x00\x03", 4));
    EXPECT_EQ(clipboard.GetData(format), (std::vector<std::uint8_t>{1, 2, 0, 3}));

    // Another program copies text: ours is gone, its text is seen.
    QGuiApplication::clipboard()->setText("from elsewhere");
    EXPECT_EQ(clipboard.GetText(), u"from elsewhere");
    EXPECT_FALSE(clipboard.IsFormatAvailable(format));
    // CF_TEXT data ends with a zero byte, so the 14 characters give 15 bytes.
    EXPECT_EQ(clipboard.GetData(CF_TEXT), (std::vector<std::uint8_t>{'f', 'r', 'o', 'm', ' ', 'e', 'l', 's', 'e',
                                              'w', 'h', 'e', 'r', 'e', 0}));
}

TEST(QtContextMenu, ChosenCommandSkipsDisabledItemsAndDismissGivesNone)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMenu menu;
    menu.AppendMenu(MF_STRING | MF_GRAYED, 33001, u"&Cut");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 33002, u"&Copy");
    menu.AppendMenu(MF_STRING | MF_CHECKED, 33003, u"&Snap");

    guitest::WhenShown("context-menu", [](QWidget& w) {
        // One Down passes over the greyed "Cut" and the separator and lands on "Copy", whose id is
        // 33002.
        QTest::keyClick(&w, Qt::Key_Down);
        QTest::keyClick(&w, Qt::Key_Return);
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 33002u);

    // The menu is shown a second time and needs a new handler. With TPM_RETURNCMD the result is
    // the chosen id, and 0 when nothing was chosen.
    guitest::WhenShown("context-menu", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, nullptr), 0u);
}

}  // namespace
