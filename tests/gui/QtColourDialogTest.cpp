// The colour dialog in the Qt host: the honeycomb palette and the preview
// paint, and a click on a palette cell becomes the new colour.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QTest>

#include "GuiTestSupport.h"
#include "colours/ui/CFOColorDialog.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ControlName;
using D = CFOColorDialog;

// The point is in the palette widget's own coordinates, so it serves both for reading a pixel of
// the grabbed picture and for aiming the mouse. Bounds of 10 to 21 give 15, as integer division
// drops the half.
QPoint CellCentre(const PaletteCell& cell)
{
    const RECT b = cell.Bounds();
    return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

TEST(QtColourDialog, PaletteAndPreviewPaintAndAPickShowsAsTheNewColour)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    PredefinedColourLists lists;
    D dialog;
    dialog.m_ColourLists = &lists;
    // The value is a COLORREF with red in the low byte, so 0x0000FF is pure red. It is set before
    // DoModal so that both halves of the preview open red.
    dialog.SetCurrentColor(0x0000FF, D::kFormRgb);  // red
    QRgb centreBefore = 0, ringOne = 0, newHalfBefore = 0, newHalfAfter = 0, currentHalfAfter = 0, parting = 0;
    bool blackLabel = false, rangeOnOneLine = false;
    guitest::WhenShown("dialog-30000", [&](QWidget& w) {
        // Mnemonic marks are stripped before comparing, whether written as an ampersand or as
        // underline tags, so "&Black:" and "<u>B</u>lack:" both count as "Black:".
        for (QLabel* label : w.findChildren<QLabel*>()) {
            QString shown = label->text();
            shown.remove(QLatin1Char('&')).remove(QStringLiteral("<u>")).remove(QStringLiteral("</u>"));
            blackLabel = blackLabel || shown == QStringLiteral("Black:");
            // The text fits on one line when its drawn width is no more than the label's width.
            // The flag starts false, so a dialog without this label fails as well.
            if (label->text() == QStringLiteral("0..255"))
                rangeOnOneLine = label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
        }
        QWidget* palette = guitest::Child(w, ControlName(D::kPaletteFrame));
        QWidget* preview = guitest::Child(w, ControlName(D::kPreview));
        ASSERT_TRUE(palette && preview);
        const auto& cells = dialog.PaletteWindow().Palette().Cells();
        const QImage before = palette->grab().toImage();
        // These two pixels come from the picture taken before the click, so a selection mark drawn
        // later cannot affect them. The first cell must be white and the second a pale red.
        centreBefore = before.pixel(CellCentre(cells[0]));
        ringOne = before.pixel(CellCentre(cells[1]));
        // Ten pixels below the top edge lies in the half for the new colour. Ten pixels above the
        // bottom edge, read after the click, lies in the half for the current one.
        newHalfBefore = preview->grab().toImage().pixel(preview->width() / 2, 10);
        // This is the middle row inside a 4-pixel margin: a height of 108 gives 4 + 50 = 54. Both
        // halves are still red here, so a pixel of another colour shows that something separates
        // them.
        parting = preview->grab().toImage().pixel(preview->width() / 2, 4 + (preview->height() - 8) / 2);
        // Kept as test artefacts, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("colour-dialog.png")));
        // The click goes to the palette widget itself, so it passes through the same hit testing
        // as a user's click. The checks below require this cell to be black.
        QTest::mouseClick(palette, Qt::LeftButton, {}, CellCentre(cells[143]));
        guitest::Settle();
        const QImage after = preview->grab().toImage();
        newHalfAfter = after.pixel(preview->width() / 2, 10);
        currentHalfAfter = after.pixel(preview->width() / 2, preview->height() - 10);
        w.grab().save(guitest::BuildFile(QStringLiteral("colour-dialog-picked.png")));
        guitest::ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(centreBefore, qRgb(255, 255, 255));
    EXPECT_EQ(ringOne, qRgb(255, 233, 233));
    EXPECT_EQ(newHalfBefore, qRgb(255, 0, 0));
    EXPECT_EQ(newHalfAfter, qRgb(0, 0, 0));
    // The pick must change the new half alone; the current half keeps the red the dialog opened
    // with.
    EXPECT_EQ(currentHalfAfter, qRgb(255, 0, 0));
    // OK must hand the pick over to the member: black is 0 as a COLORREF.
    EXPECT_EQ(dialog.m_Color, 0u);
    // The labels read as words on one line each; the current colour has a
    // swatch of its own beside "Current:".
    EXPECT_TRUE(blackLabel);
    EXPECT_TRUE(rangeOnOneLine);
    EXPECT_NE(parting, qRgb(255, 0, 0));
}

// The test asks the control for its own layout and then counts dark pixels in the image and text
// areas of the grabbed picture.
TEST(QtColourDialog, TheSelectStaticShowsTheEyedropperBeforeItsTextInAButtonFrame)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    PredefinedColourLists lists;
    D dialog;
    dialog.m_ColourLists = &lists;
    int darkInImage = 0, darkInText = 0, darkAboveText = 0;
    guitest::WhenShown("dialog-30000", [&](QWidget& w) {
        QWidget* picker = guitest::Child(w, ControlName(D::kPicker));
        ASSERT_TRUE(picker);
        const QImage shown = picker->grab().toImage();
        shown.save(guitest::BuildFile(QStringLiteral("colour-dialog-select.png")));
        const QFontMetrics metrics(picker->font());
        const SIZE text{metrics.horizontalAdvance(QStringLiteral("Select")), metrics.height()};
        // The text size is measured in the widget's own font, so the rectangles match what is
        // painted on this machine whatever font is installed.
        const CFOImageStatic::Layout layout =
            dialog.PickerStatic().LayoutContent(RECT{0, 0, picker->width(), picker->height()}, text);
        ASSERT_EQ(layout.images.size(), 1u);
        // qGray runs from 0 for black to 255 for white, so the limit of 96 takes in dark strokes
        // and leaves out a light face.
        const auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < 96; };
        for (int y = layout.images[0].top; y < layout.images[0].bottom; ++y)
            for (int x = layout.images[0].left; x < layout.images[0].right; ++x)
                darkInImage += dark(x, y);
        // The bounds stop two pixels short of the right and bottom edges, which keeps the frame's
        // dark lines out of the count and the reads inside the picture.
        for (int y = layout.text.top; y < std::min(layout.text.bottom, shown.height() - 2); ++y)
            for (int x = layout.text.left; x < std::min(layout.text.right, shown.width() - 2); ++x)
                darkInText += dark(x, y);
        // Row 2 lies just inside the frame. A dark pixel there would mean that the frame is too
        // thick or that the content touches it.
        for (int x = 2; x < shown.width() - 2; ++x)
            darkAboveText += dark(x, 2);
        guitest::ClickOn(w, ControlName(IDCANCEL));
    });
    dialog.DoModal();
    EXPECT_GT(darkInImage, 10);
    EXPECT_GT(darkInText, 10);
    EXPECT_EQ(darkAboveText, 0);
}

}  // namespace
