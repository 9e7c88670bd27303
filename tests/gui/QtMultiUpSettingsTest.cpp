// The Multiple Up Settings dialog shown by the Qt host from its template.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "model/OrvexDoc_struct.h"
#include "gui/QtUiHost.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;
using M = CMultiUpSettings;

// Changes the method by keyboard and the corner by mouse, then checks the preview text and the
// values left in the job. The dialog works through pointers to the document, job, form and
// orientation, so these locals must live until DoModal returns.
TEST(QtMultiUpSettings, ShowsTheLayoutAndRedrawsTheOrderPreview)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;  // the workspace the measurements read
    SetMainFrame(&frame);
    OrvexDoc_struct doc;
    MultiUpJobValues job;
    job.multiUp = true;
    MultiUpSettings_record form;
    uint32_t viewOrientation = 0;
    M dialog;
    dialog.Document = &doc;
    dialog.Job = &job;
    dialog.FormRecord = &form;
    dialog.ViewOrientation = &viewOrientation;
    dialog.RowsText = u"1";
    dialog.ColumnsText = u"3";
    // The measurements fit the sheet exactly: 11 - 2 x 0.25 = 10.5 is three columns of 3.5, and
    // 8.5 - 2 x 3.25 = 2 is one row of 2.
    dialog.SheetWidthText = u"11";
    dialog.SheetHeightText = u"8.5";
    dialog.LeftText = dialog.RightText = u"0.25";
    dialog.TopText = dialog.BottomText = u"3.25";
    dialog.PitchHText = u"3.5";
    dialog.PitchVText = u"2";
    // In proportion to the pitches: 3.5 x 300000 = 1050000 and 2 x 300000 = 600000.
    dialog.VirtualWidth = 1050000;
    dialog.VirtualHeight = 600000;
    dialog.PaperCode = 0;
    QString firstCell;
    WhenShown("dialog-30210", [&](QWidget& w) {
        guitest::Settle();
        auto* method = guitest::ChildAs<QComboBox>(w, ControlName(M::kMethod));
        ASSERT_TRUE(method);
        // The key goes to the combo box, where Down selects the next entry without opening the
        // list.
        method->setFocus();
        QTest::keyClick(method, Qt::Key_Down);  // "Line"
        guitest::Settle();
        ClickOn(w, ControlName(M::kCornerBottomRight));
        guitest::Settle();
        // If the cell is not found, the text stays empty and the comparison with 12 fails.
        if (auto* cell = guitest::ChildAs<QLabel>(w, ControlName(2863)))
            firstCell = cell->text();
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("multiple-up-settings.png")));
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Cleared before the local frame goes out of scope, so no pointer to it is left behind.
    SetMainFrame(nullptr);
    EXPECT_EQ(firstCell, QStringLiteral("12"));
    EXPECT_EQ(job.method, kMethodLine);
    EXPECT_EQ(job.corner, kCornerBottomRight);
}

}  // namespace
