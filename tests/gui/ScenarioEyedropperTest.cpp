// The colour dialog's eyedropper as a user meets it, from the fill colour's
// "Other...": a press on "Select" picks up the colour under the pointer
// wherever it then moves, until Escape or the next press.

#include <QLineEdit>
#include <QWindow>
#include <QTest>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "colours/ColourConversions.h"
#include "colours/ui/CFOColorDialog.h"
#include "gui/DialogWidget.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"

namespace {

using D = CFOColorDialog;
using guitest::ControlName;

// What the RGB and CMYK fields show, as one line.
std::string EyedropperFields(QWidget& dialog)
{
    // A field the dialog does not have reads "?" instead of ending the run, so a failed comparison
    // still prints the other six values in their places.
    std::string shown;
    for (const UINT id : {D::kRed, D::kGreen, D::kBlue, D::kCyan, D::kMagenta, D::kYellow, D::kBlack}) {
        auto* field = guitest::ChildAs<QLineEdit>(dialog, ControlName(id));
        shown += (shown.empty() ? "" : " ") + (field ? field->text().toStdString() : std::string("?"));
    }
    return shown;
}

// The fields as the dialog writes them for an RGB colour.
std::string EyedropperExpected(int red, int green, int blue)
{
    // The four ink values come from the RGB bytes by way of CMYK bytes turned into percentages, so
    // this text holds what the conversion helpers give, not percentages worked out here. The
    // order, red to black with single blanks between, has to stay that of EyedropperFields, since
    // the two strings are compared whole.
    const CmykBytes b = RgbToCmykBytes(red, green, blue);
    std::string shown = std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue);
    for (const uint8_t byte : {b.cyan, b.magenta, b.yellow, b.black})
        shown += " " + std::to_string(CmykPercentOfByte(byte));
    return shown;
}

// The middle of a cell in the palette's own coordinates, which the caller still has to map to the
// dialog. Integer division rounds down: edges at 10 and 21 give 15.
QPoint EyedropperCellCentre(const PaletteCell& cell)
{
    const RECT b = cell.Bounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

using EyedropperScenario = guitest::CommandScenarioTest;

// The steps run inside the WhenShown callback while the dialog is open. They store their readings
// in the locals declared first, and the expectations judge these after the dialog has been dealt
// with.
TEST_F(EyedropperScenario, SelectPicksTheColourUnderThePointerUntilEscapeOrTheNextPress)
{
    recordCount_ = 10;
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    bool shown = false;
    std::string typed, grey, rose, afterEscape, black, atPress, afterPress;
    bool grabbedWhilePicking = false, releasedAfterEscape = false, openAfterEscape = false, releasedAfterPress = false;
    // Armed before the command at the end is sent, so that the callback is waiting when the dialog
    // appears.
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(D::IDD), [&](QWidget& w) {
        // Set before the assertions below: a failing ASSERT leaves just this lambda, and the test
        // then goes on to fail at the empty readings, not at "Other... opens the colour dialog".
        shown = true;
        auto* widget = dynamic_cast<gui::DialogWidget*>(&w);
        auto* dialog = widget ? dynamic_cast<D*>(widget->Panel().Dialog()) : nullptr;
        QWidget* picker = guitest::Child(w, ControlName(D::kPicker));
        QWidget* palette = guitest::Child(w, ControlName(D::kPaletteFrame));
        QWidget* preview = guitest::Child(w, ControlName(D::kPreview));
        ASSERT_TRUE(dialog && picker && palette && preview);
        const auto& cells = dialog->PaletteWindow().Palette().Cells();
        // Through the dialog's window, as the window system delivers the
        // mouse: to the widget holding the grab, if one does.
        QWindow* window = w.windowHandle();
        ASSERT_TRUE(window);
        const auto click = [&](QWidget* on) {
            QTest::mouseClick(window, Qt::LeftButton, {}, on->mapTo(&w, on->rect().center()));
            guitest::Settle();
        };
        const auto moveOver = [&](const PaletteCell& cell) {
            QTest::mouseMove(window, palette->mapTo(&w, EyedropperCellCentre(cell)));
            guitest::Settle();
        };
        // A start colour that differs from each colour picked later, so a pick that did nothing
        // would leave "10 20 30" in the fields and be noticed.
        guitest::TypeInto(w, ControlName(D::kRed), "10");
        guitest::TypeInto(w, ControlName(D::kGreen), "20");
        guitest::TypeInto(w, ControlName(D::kBlue), "30");
        typed = EyedropperFields(w);

        click(picker);
        // The grab belongs to the dialog as a whole, not to the button pressed. The click has
        // already released the button, so the moves that follow are made with no button held.
        grabbedWhilePicking = QWidget::mouseGrabber() == &w;
        moveOver(cells[135]);  // grey 135
        grey = EyedropperFields(w);
        moveOver(cells[1]);  // the first cell of the innermost ring
        rose = EyedropperFields(w);
        w.grab().save(guitest::BuildFile(QStringLiteral("colour-dialog-eyedropper.png")));

        QTest::keyClick(&w, Qt::Key_Escape);
        guitest::Settle();
        releasedAfterEscape = QWidget::mouseGrabber() == nullptr;
        openAfterEscape = w.isVisible() && !dialog->IsEnded();
        // Black, a press on the preview, then grey 135: had picking survived Escape, one of these
        // would have replaced the rose values that afterEscape is compared with.
        moveOver(cells[143]);
        click(preview);
        moveOver(cells[135]);
        afterEscape = EyedropperFields(w);

        // A second round of picking, this time ended by a press elsewhere instead of Escape.
        click(picker);
        moveOver(cells[143]);  // black
        black = EyedropperFields(w);
        click(preview);
        releasedAfterPress = QWidget::mouseGrabber() == nullptr;
        // Read after the press, because the pointer has moved from the black cell to the preview
        // by then and the fields may differ from `black`. The later reading is therefore compared
        // with this one.
        atPress = EyedropperFields(w);  // the pointer passed on to the preview
        moveOver(cells[135]);
        afterPress = EyedropperFields(w);
        // A third round is left running when Return closes the dialog; the last expectation checks
        // that the grab went with it.
        click(picker);
        QTest::keyClick(&w, Qt::Key_Return);
    });
    Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_COLORFILL_5TH_OTHER, 0); });
    ASSERT_TRUE(guitest::SettleUntil([&] { return shown; })) << "Other... opens the colour dialog";
    EXPECT_EQ(typed, EyedropperExpected(10, 20, 30));
    EXPECT_TRUE(grabbedWhilePicking) << "a press on Select takes the mouse";
    EXPECT_EQ(grey, EyedropperExpected(135, 135, 135));
    EXPECT_EQ(rose, EyedropperExpected(255, 233, 233)) << "every move picks again";
    EXPECT_TRUE(releasedAfterEscape);
    EXPECT_TRUE(openAfterEscape) << "Escape ends picking, not the dialog";
    EXPECT_EQ(afterEscape, rose) << "after Escape the pointer picks nothing";
    EXPECT_EQ(black, EyedropperExpected(0, 0, 0));
    EXPECT_TRUE(releasedAfterPress);
    EXPECT_EQ(afterPress, atPress) << "the next press ends picking";
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "OK while picking lets the mouse go";
}

}  // namespace
