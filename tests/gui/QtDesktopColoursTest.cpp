// The program's system colours in the Qt host come from the application's
// palette and follow it when it changes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPalette>

#include "colours/SystemColourTable.h"
#include "gui/QtUiHost.h"
#include "platform/gdi/SystemColorScheme.h"

namespace {

// RGB packs red into the lowest byte, so the results compare directly with what GetSysColor
// returns.
COLORREF DesktopRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

TEST(QtDesktopColours, TheSystemColoursAreThePalettesAndChangeWithIt)
{
    const QPalette saved = QApplication::palette();
    // This is read before the host exists, to compare with the value after it is gone.
    const COLORREF classicFace = GetSysColor(COLOR_BTNFACE);
    {
        gui::QtUiHost host;
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), DesktopRef(saved.color(QPalette::Active, QPalette::Button)));
        EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), DesktopRef(saved.color(QPalette::Active, QPalette::Highlight)));

        QPalette dark = saved;
        dark.setColor(QPalette::Button, QColor(0x30, 0x31, 0x32));
        dark.setColor(QPalette::Dark, QColor(0x10, 0x11, 0x12));
        QApplication::setPalette(dark);
        // Qt may announce a palette change through events, so they are processed before the
        // colours are read again.
        QCoreApplication::processEvents();
        // COLOR_3DFACE is another name for COLOR_BTNFACE in Windows, so it must follow the
        // palette's Button colour.
        EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(0x30, 0x31, 0x32));
        EXPECT_EQ(CurrentSystemColours().face, RGB(0x30, 0x31, 0x32));
        EXPECT_EQ(CurrentSystemColours().shadow, RGB(0x10, 0x11, 0x12));
        // The palette belongs to the whole application, so it is put back for the tests that run
        // later in the same process.
        QApplication::setPalette(saved);
    }
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), classicFace);
}

}  // namespace
