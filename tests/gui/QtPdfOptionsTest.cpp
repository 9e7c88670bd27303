// The PDF Creation Options in the Qt host: the order preview's cells show
// their numbers in their highlight colour and follow the corner chosen.
#include <gtest/gtest.h>

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QWidget>

#include "GuiTestSupport.h"
#include "gui/QtUiHost.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// Takes a zero-based cell number and adds it to the id of the first preview cell, so 0 is the
// first cell and 11 the twelfth. The label must exist, since the result is used without a null
// check.
QString PdfOptionsCell(QWidget& w, UINT cell)
{
    return guitest::ChildAs<QLabel>(w, ControlName(CPDFOptions::kPreviewFirstCell + cell))->text();
}

TEST(QtPdfOptions, ThePreviewShowsTheOrderAndFollowsTheCorner)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CPDFOptions options;
    options.Imposed = true;
    options.Columns = 2;
    options.Rows = 3;
    QString first, last, turned;
    QColor background;
    WhenShown("dialog-30209", [&](QWidget& w) {
        first = PdfOptionsCell(w, 0);
        auto* cell = guitest::ChildAs<QLabel>(w, ControlName(CPDFOptions::kPreviewFirstCell));
        // The palette colour is painted as a background only when the label fills it. Otherwise an
        // invalid colour is stored, which cannot equal the expected highlight.
        background = cell->autoFillBackground() ? cell->palette().color(QPalette::Window) : QColor();
        last = PdfOptionsCell(w, 11);
        ClickOn(w, ControlName(CPDFOptions::kCornerBottomRight));
        guitest::Settle();
        // The same cell is read again after the click: it held 1 before, and with the numbering
        // started at the bottom right it holds 12.
        turned = PdfOptionsCell(w, 0);
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("pdf-creation-options.png")));
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(options.DoModal(), IDOK);
    EXPECT_EQ(first, QStringLiteral("1"));
    // The preview numbers run to 12 although the layout is 2 x 3 = 6.
    EXPECT_EQ(last, QStringLiteral("12"));
    EXPECT_EQ(turned, QStringLiteral("12"));
    EXPECT_EQ(background, QColor(166, 202, 240)) << "the cells in use are highlighted";
    EXPECT_EQ(options.StartingCorner, CPDFOptions::kBottomRight);
}

}  // namespace
