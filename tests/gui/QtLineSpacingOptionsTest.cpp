// The "Indents and Spacing" dialog shown by the Qt host: it opens on its
// values, a new spacing mode fills the At edit, and it is kept as a
// screenshot under the build folder.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CLineSpacingOptions.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;
using QtLineSpacingDialog = CLineSpacingOptions;

// The frame whose preferences the measurements are written with.
struct LineSpacingTestFrame {
    LineSpacingTestFrame() { SetMainFrame(&frame); }
    ~LineSpacingTestFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

TEST(QtLineSpacingOptions, OpensOnItsValuesAndTakesANewSpacingMode)
{
    LineSpacingTestFrame frame;
    gui::QtUiHost host;
    platform::UiSession session(host);
    OrvexDoc_struct doc;
    QtLineSpacingDialog dialog;
    dialog.m_Document = &doc;
    dialog.m_AlignmentEntry = 1;
    dialog.m_SingleHeight = 50000;
    dialog.m_SpacingMode = QtLineSpacingDialog::Single;
    dialog.m_At = u"0.167";
    dialog.m_SpaceBefore = u"0";
    dialog.m_SpaceAfter = u"6";
    dialog.m_Indent = u"0";
    QString alignment;
    bool atEnabled = true;
    WhenShown("dialog-363", [&](QWidget& w) {
        alignment = guitest::ChildAs<QComboBox>(w, ControlName(QtLineSpacingDialog::kAlignmentCombo))->currentText();
        atEnabled = guitest::Child(w, ControlName(QtLineSpacingDialog::kAtEdit))->isEnabled();
        auto* spacing = guitest::ChildAs<QComboBox>(w, ControlName(QtLineSpacingDialog::kSpacingCombo));
        ASSERT_TRUE(spacing);
        spacing->setFocus();
        for (int i = 0; i < QtLineSpacingDialog::Multiple; ++i)
            QTest::keyClick(spacing, Qt::Key_Down);
        guitest::Settle();
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("indents-and-spacing.png")));
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(alignment, QStringLiteral("Center"));
    EXPECT_FALSE(atEnabled) << "single spacing has no At value";
    EXPECT_EQ(dialog.m_SpacingMode, QtLineSpacingDialog::Multiple);
    EXPECT_EQ(dialog.m_At, u"1");
}

}  // namespace
