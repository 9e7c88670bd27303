// The crop marks, indentation, logo parameters and correction dialogs shown
// by the Qt host from their templates; screenshots are kept as artefacts.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CCorrectValueMenu.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CChooseIndentation.h"
#include "view/ui/CCropMarks.h"
#include "view/ui/CLogoOrientation.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// Runs four dialogs through the real Qt host, each opened by DoModal and closed by a button press.
// QtViewServiceShow has to come before DoModal: it only registers a callback, which acts on the
// widget once the dialog appears and then ends the modal loop. The test afterwards compares the
// dialog object's members, or what the callback read from the widget. Each test first builds the
// host, the session on it and this frame holder, so they outlive the dialog.
struct QtViewServiceFrame {
    QtViewServiceFrame() { SetMainFrame(&frame); }
    // The destructor body runs before the member is destroyed, so the global pointer is cleared
    // while the frame still exists, also when a test leaves early.
    ~QtViewServiceFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// Shows the dialog, saves its picture under `file`, runs `act` and presses
// the button.
void QtViewServiceShow(unsigned idd, const char* file, UINT button, const std::function<void(QWidget&)>& act = {})
{
    // Captures by value because the callback runs after this function has returned. Only the
    // pointer `file` is copied, so callers must pass text that lives on, such as a literal.
    WhenShown(QStringLiteral("dialog-%1").arg(idd), [=](QWidget& w) {
        guitest::Settle();
        if (act)
            act(w);
        // Lets the changes made by `act` reach the screen before the picture is taken.
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QString::fromUtf8(file)));
        ClickOn(w, ControlName(button));
    });
}

TEST(QtViewServiceDialogs, CropMarksShowAndTakeACount)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtViewServiceFrame frame;
    CDravikDoc doc;
    CCropMarks dialog;
    dialog.m_document = &doc;
    dialog.m_horizontal = 0;
    dialog.m_vertical = 3;
    QtViewServiceShow(CCropMarks::IDD, "crop-marks-dialog.png", IDOK, [](QWidget& w) {
        auto* vertical = guitest::ChildAs<QComboBox>(w, ControlName(CCropMarks::kVerticalCount));
        // Returning here still lets the caller press the button, so a missing combo box ends in
        // failed expectations and not in a dialog that stays open.
        if (!vertical)
            return;
        vertical->setFocus();
        QTest::keyClick(vertical, Qt::Key_Down);  // 4: Off goes off
        QTest::keyClick(vertical, Qt::Key_Down);  // 5
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_vertical, 5);
    // The test sets 0 and never touches the horizontal control, so the 2 comes from the dialog
    // itself.
    EXPECT_EQ(dialog.m_horizontal, 2);
    EXPECT_EQ(dialog.m_off, 0);
}

TEST(QtViewServiceDialogs, ChooseIndentationShowsTheList)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtViewServiceFrame frame;
    CDravikDoc doc;
    CChooseIndentation dialog(&doc, {{720, 0}, {1440, 0}}, UnitInch);
    QtViewServiceShow(CChooseIndentation::IDD, "choose-indentation-dialog.png", IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST(QtViewServiceDialogs, LogoParametersShowTheName)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtViewServiceFrame frame;
    CDravikDoc doc;
    CLogoOrientation dialog;
    dialog.m_document = &doc;
    dialog.m_logoName = u"SEAL";
    QString shownName;
    // The name is copied out while the dialog is open; capturing by reference works because
    // DoModal returns before `shownName` goes out of scope.
    QtViewServiceShow(CLogoOrientation::IDD, "logo-parameters-dialog.png", IDOK, [&](QWidget& w) {
        if (auto* name = guitest::ChildAs<QLineEdit>(w, ControlName(CLogoOrientation::kName)))
            shownName = name->text();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, QStringLiteral("SEAL"));
}

TEST(QtViewServiceDialogs, CorrectionShowsTheMessageAndValue)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtViewServiceFrame frame;
    CCorrectValueMenu dialog;
    dialog.m_message = u"Data setting (Copies) is defined with a value of 900, which is beyond the acceptable range "
                       u"(1..500); please enter correct value";
    dialog.m_value = u"900";
    QtViewServiceShow(CCorrectValueMenu::IDD, "correction-dialog.png", IDOK, [](QWidget& w) {
        // The typed text has to replace the 900: the check below wants exactly 12, which lies
        // within 1..500.
        guitest::TypeInto(w, ControlName(CCorrectValueMenu::kValueId), QStringLiteral("12"));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_value, u"12");
}

}  // namespace
