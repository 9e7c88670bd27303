// Dialogs of the program itself shown through the Qt host.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CDefineWindowsUserName.h"
#include "gui/QtUiHost.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ControlName;

// What the dialog leaves behind, comparable as a whole so that the runs under two hosts can be
// held against each other.
struct UserNameOutcome {
    int result = 0;
    CString userName;
    bool operator==(const UserNameOutcome&) const = default;
};

// Runs the same dialog under whichever host is given. The session lives only for this call, so the
// headless run is over before the Qt run begins its own.
UserNameOutcome AskUserName(platform::UiHost& host)
{
    platform::UiSession session(host);
    CDefineWindowsUserName dialog;
    dialog.m_FirstFolder = u"/home/ann/Documents/Torvanis";
    dialog.m_SecondFolder = u"/srv/Torvanis";
    const int result = dialog.DoModal();
    return {result, dialog.m_UserName};
}

TEST(ProgramDialogs, DefineUserNameTypedAndConfirmedAsInItsHeadlessTest)
{
    platform::HeadlessUiHost headless;
    // The script has to be registered before the dialog is shown, because DoModal does not return
    // until the dialog is closed.
    headless.OnDialog(CDefineWindowsUserName::IDD, [](platform::DialogDriver& d) {
        d.Type(CDefineWindowsUserName::kUserNameEdit, u"bob").Click(IDOK);
    });
    const UserNameOutcome expected = AskUserName(headless);

    gui::QtUiHost qt;
    QString firstFolderShown;
    bool folderReadOnly = false;
    guitest::WhenShown("dialog-378", [&](QWidget& w) {
        auto* folder = guitest::ChildAs<QLineEdit>(w, ControlName(CDefineWindowsUserName::kFirstFolderEdit));
        firstFolderShown = folder->text();
        folderReadOnly = folder->isReadOnly();
        guitest::TypeInto(w, ControlName(CDefineWindowsUserName::kUserNameEdit), "bob");
        guitest::ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(AskUserName(qt), expected);
    // Pins the expected values themselves; otherwise two hosts that went wrong in the same way
    // would still agree.
    EXPECT_EQ(expected, (UserNameOutcome{IDOK, u"bob"}));
    EXPECT_EQ(firstFolderShown, "/home/ann/Documents/Torvanis");
    EXPECT_TRUE(folderReadOnly);
}

}  // namespace
