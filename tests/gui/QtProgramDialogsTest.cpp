// The file and general dialogs and the Options sheet shown by the Qt host:
// each opens with its controls, takes simulated input and is kept as a
// screenshot under the build folder.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CAsk4Password.h"
#include "app/CFileCopyDlg.h"
#include "app/CFileOpenDlg.h"
#include "app/CFileProperties.h"
#include "app/CFileSharingStatus.h"
#include "app/CMessageBox.h"
#include "app/CPreferencePropSheet.h"
#include "app/CShowListOfItems.h"
#include "app/CViewFile.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"
#include "TestPaths.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// Grabs the widget as it stands at the call, so a test calls it after its simulated input and
// before the click that closes the dialog. The name becomes the picture's file name, for example
// "message" gives message.png.
void Keep(QWidget& w, const char* name)
{
    // Pending layout and paint work has to finish first, or the picture could show the state
    // before the last input.
    guitest::Settle();
    // Kept as a test artefact, not compared.
    w.grab().save(guitest::BuildFile(QStringLiteral("%1.png").arg(QString::fromUtf8(name))));
}

TEST(QtProgramDialogs, GeneralDialogsShowAndTakeInput)
{
    // The session is built on the host and declared after it, so it is destroyed first and the
    // host outlives it.
    gui::QtUiHost host;
    platform::UiSession session(host);

    CAsk4Password password;
    password.m_Prompt = u"Encrypted image file; please enter password";
    // Starts at the opposite of the expected value, so the check further down also fails if the
    // handler never reads the button.
    bool okEnabledEmpty = true;
    // The handler has to be registered before DoModal, which does not return until the dialog is
    // closed. It therefore ends with a click that closes the dialog, and the typed password is
    // checked only after DoModal has returned.
    WhenShown("dialog-2048", [&](QWidget& w) {
        okEnabledEmpty = guitest::ChildAs<QPushButton>(w, ControlName(IDOK))->isEnabled();
        guitest::TypeInto(w, ControlName(CAsk4Password::kPasswordId), "secret");
        Keep(w, "verify-password");
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(password.DoModal(), IDOK);
    EXPECT_FALSE(okEnabledEmpty);
    EXPECT_EQ(password.m_Password, u"secret");

    CMessageBox box;
    box.m_Title = u"Cards - Final Results";
    box.m_Message = u"12 pages written";
    // The label's text is copied out while the dialog is open, because the widget is reachable
    // only inside the handler.
    QString shown;
    WhenShown("dialog-1060", [&](QWidget& w) {
        shown = guitest::ChildAs<QLabel>(w, ControlName(CMessageBox::kMessageId))->text();
        Keep(w, "message");
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_EQ(shown, QStringLiteral("12 pages written"));

    const CStringArray items{u"Create folder Forms", u"Create folder Data"};
    CShowListOfItems list;
    list.m_Header = u"These folders will be created:";
    // The dialog is given a pointer, so the array must stay alive until DoModal has returned.
    list.m_Items = &items;
    WhenShown("dialog-401", [&](QWidget& w) {
        Keep(w, "list-of-items");
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(list.DoModal(), IDCANCEL);

    CViewFile view;
    view.m_Mode = 3;
    view.m_FileName = u"/jobs/Cards.hvj";
    view.m_ResultLines = {u"Job Cards: 12 pages", u"No errors"};
    WhenShown("dialog-486", [&](QWidget& w) {
        Keep(w, "view-file");
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(view.DoModal(), IDOK);
}

TEST(QtProgramDialogs, FileDialogsShowAndTakeInput)
{
    gui::QtUiHost host;
    platform::UiSession session(host);

    CFileSharingStatus sharing;
    sharing.m_OpenedFile = u"Cards.dtd";
    sharing.m_Owner = u"ann";
    WhenShown("dialog-1067", [&](QWidget& w) {
        // Picks the option that allows changes. After OK it is read back as m_Behavior 1, which is
        // how the click is shown to have reached the dialog's data.
        ClickOn(w, ControlName(CFileSharingStatus::kAllowChangesId));
        Keep(w, "file-sharing-status");
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(sharing.DoModal(), IDOK);
    EXPECT_EQ(sharing.m_Behavior, 1);

    CFileProperties properties;
    properties.m_FilePath = guitest::BuildFile(QStringLiteral("CMakeCache.txt")).toStdU16String();
    WhenShown("dialog-1057", [&](QWidget& w) {
        guitest::TypeInto(w, ControlName(CFileProperties::kDescriptionId), "Build settings");
        Keep(w, "file-properties");
        ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(properties.DoModal(), IDOK);
    EXPECT_EQ(properties.m_Description, u"Build settings");
    // The flag is checked beside the text because the two are separate results: the new
    // description and the fact that it was edited.
    EXPECT_EQ(properties.m_DescriptionChanged, 1);
}

TEST(QtProgramDialogs, CopyProgressAndSaveAsShowTheirOwnControls)
{
    gui::QtUiHost host;
    platform::UiSession session(host);

    // The modeless copy progress: its texts, and Cancel only raises the flag.
    CFileCopyDlg copy;
    copy.m_ItemCount = 3;
    // Create returns while the window stays open, so this part needs no WhenShown handler and
    // works on the window directly.
    ASSERT_TRUE(copy.Create());
    copy.m_FirstLine = u"Copying Cards.dtd";
    copy.ShowStatusTexts();
    // Waits until the host lists exactly one modeless dialog. Being an assertion, it also stops
    // the test before front() could be called on an empty list.
    ASSERT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().size() == 1u; }));
    QWidget& progress = *host.ModelessDialogs().front();
    EXPECT_EQ(guitest::ChildAs<QLabel>(progress, ControlName(CFileCopyDlg::kFirstLineId))->text(),
              QStringLiteral("Copying Cards.dtd"));
    Keep(progress, "file-copy-progress");
    ClickOn(progress, ControlName(IDCANCEL));
    guitest::Settle();
    EXPECT_EQ(copy.m_Cancel, 1);
    EXPECT_TRUE(copy.IsWindow());
    // Cancel has left the window open, so the test closes it itself. The progress reference must
    // not be used from here on.
    copy.DestroyWindow();
    guitest::Settle();

    // Save As shows only "Archive resources" of its own controls.
    const QString folder = QString::fromStdString(testpaths::BuildDir());
    // Starts as true so that the final check fails unless the handler really found the control
    // hidden.
    bool otherShown = true;
    WhenShown("file-dialog", [&](QWidget& w) {
        otherShown = guitest::ChildAs<QWidget>(w, ControlName(1547))->isVisible();
        // The box is ticked before the name is entered, because Return in the name field accepts
        // the dialog and ends the chance for input.
        ClickOn(w, ControlName(CFileSaveAsDlg::kArchiveId));
        Keep(w, "file-save-as");
        auto* name = w.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        QTest::keyClicks(name, "Saved.hvj");
        QTest::keyClick(name, Qt::Key_Return);
    });
    // The filter is a list of description and pattern pairs parted by bars and closed by a double
    // bar. Here there is one pair, "Job Files (*.hvj)" with the pattern *.hvj.
    CFileSaveAsDlg save(u"", u"Job Files (*.hvj)|*.hvj||");
    save.SetInitialFolder(folder.toStdU16String());
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_FALSE(otherShown);
    EXPECT_EQ(save.m_ArchiveResources, 1);
}

TEST(QtProgramDialogs, OptionsSheetShowsItsPages)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CPreferencePropSheet sheet;
    sheet.ShowApplyButton(false);
    sheet.ShowHelpButton(false);
    sheet.m_System.m_AutoSaveMinutes = u"10";
    sheet.m_System.m_AutoSave = 1;
    sheet.m_Design.m_RulerUnit = u"Inches";
    sheet.m_Design.m_FormUnit = u"Inches";
    WhenShown("sheet", [&](QWidget& w) {
        // m_ShowElapsed is not set beforehand, so the value 1 expected after OK comes from this
        // click.
        ClickOn(w, ControlName(CPreferencePage::kElapsed));
        Keep(w, "options-system");
        // The page is changed through the sheet object instead of a click on a tab, and Settle
        // lets the new page appear before it is captured.
        sheet.SelectTab(2);
        guitest::Settle();
        Keep(w, "options-design");
        // Sheet buttons are named by their command number. IDOK is 1, so the name looked up is
        // "sheet-button-1".
        ClickOn(w, QStringLiteral("sheet-button-%1").arg(IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.m_System.m_ShowElapsed, 1);
    // This field is not touched by the handler, so its text must come back from the sheet exactly
    // as it went in.
    EXPECT_EQ(sheet.m_System.m_AutoSaveMinutes, u"10");
}

}  // namespace
