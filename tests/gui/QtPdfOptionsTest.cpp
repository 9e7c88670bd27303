// The PDF Creation Options in the Qt host: the order preview's cells show
// their numbers and follow the corner chosen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "GuiTestSupport.h"
#include "gui/QtUiHost.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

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
    WhenShown("dialog-30209", [&](QWidget& w) {
        first = PdfOptionsCell(w, 0);
        last = PdfOptionsCell(w, 11);
        ClickOn(w, ControlName(CPDFOptions::kCornerBottomRight));
        guitest::Settle();
        turned = PdfOptionsCell(w, 0);
        // Kept as a test artefact, not compared.
        w.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/pdf-creation-options.png"));
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(options.DoModal(), IDOK);
    EXPECT_EQ(first, QStringLiteral("1"));
    EXPECT_EQ(last, QStringLiteral("12"));
    EXPECT_EQ(turned, QStringLiteral("12"));
    EXPECT_EQ(options.StartingCorner, CPDFOptions::kBottomRight);
}

}  // namespace
