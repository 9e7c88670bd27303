// The corner roundness dialog shown by the Qt host from its template.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CCornerRoundness.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;
using R = CCornerRoundness;

// Opens the dialog on "Medium", moves one row down to "Large" and accepts. The handler is
// registered before DoModal(), which does not return until the dialog is closed.
TEST(CornerRoundnessDialog, ChoosingAPresetWritesItsDistance)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    R dialog(&doc);
    dialog.m_Width = 100;
    dialog.m_Height = 60;
    dialog.m_Preset = 25;
    dialog.m_DistanceText = u"0.083";
    QString shownPreset;
    WhenShown("dialog-406", [&](QWidget& w) {
        guitest::Settle();
        auto* preset = guitest::ChildAs<QComboBox>(w, ControlName(R::kPresetId));
        ASSERT_TRUE(preset);
        // Read before the key press, so it holds the preset the dialog opened with; it is compared
        // after the dialog has closed.
        shownPreset = preset->currentText();
        preset->setFocus();
        QTest::keyClick(preset, Qt::Key_Down);  // "Large"
        guitest::Settle();
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("corner-roundness.png")));
        // OK ends DoModal(), whose result is checked below.
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The frame is local to the test, so the global pointer is cleared before it goes.
    SetMainFrame(nullptr);
    EXPECT_EQ(shownPreset, QStringLiteral("Medium"));
    EXPECT_EQ(dialog.m_Preset, R::Large);
    // For the 100 by 60 size set above, Large gives a distance of 37.
    EXPECT_EQ(dialog.PresetDistance(R::Large), 37);
}

}  // namespace
