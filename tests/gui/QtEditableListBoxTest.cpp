// Renaming a list item in place in the Qt host: a double click opens a line
// edit over the item, Enter keeps the typed name and leaves the dialog open,
// Esc discards, and the right button on the selected item opens it too.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CEditableListBox.h"
#include "gui/QtUiHost.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ControlName;
using platform::ControlKind;

// The template entry, the DDX_Control binding and the object names looked up in the test all use
// this id; the in-place editor's name is this control's name with "-edit" added.
constexpr UINT kRenameListId = 4054;

const platform::DialogTemplate kRenameTemplate{9002, u"Save Project", {0, 0, 180, 120}, {
    {ControlKind::ListBox, kRenameListId, u"", {7, 7, 170, 80}, 0, {u"back.dtd", u"card.dtd", u"front.dtd"}},
    {ControlKind::PushButton, IDOK, u"Save", {7, 95, 57, 109}, platform::ctl::DefaultButton},
    {ControlKind::PushButton, IDCANCEL, u"Cancel", {120, 95, 170, 109}},
}};

// Binds the template's list box to a CEditableListBox and records its texts when the dialog is
// confirmed, so the test can check the result after DoModal has returned.
class RenameDialog : public CDialog {
public:
    RenameDialog() : CDialog(kRenameTemplate) {}
    CEditableListBox list;
    CStringArray names;

    void OnOK() override
    {
        // Copied before the base class ends the dialog, while the list control still has its
        // items.
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetText(i));
        CDialog::OnOK();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kRenameListId, list); }
};

// The point is relative to the list's viewport, so clicks must be sent to list.viewport() and not
// to the list itself. The row must exist, because item() returns null for one out of range.
QPoint CentreOfRow(QListWidget& list, int row)
{
    return list.visualItemRect(list.item(row)).center();
}

TEST(QtEditableListBox, DoubleClickEditsTheItemEnterKeepsEscDiscards)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    RenameDialog dialog;
    bool editorShown = false;
    QString editorText;
    bool stillOpenAfterEnter = false;
    bool editorGoneAfterEsc = false;
    // Registered before DoModal, which blocks until the dialog closes, so the whole exchange has
    // to run inside this callback. The results start as false or empty, and a step that is not
    // reached therefore fails the expectations below.
    guitest::WhenShown("dialog-9002", [&](QWidget& w) {
        auto* list = guitest::ChildAs<QListWidget>(w, ControlName(kRenameListId));
        if (!list)
            return;
        const QString editName = ControlName(kRenameListId) + QStringLiteral("-edit");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CentreOfRow(*list, 1));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, CentreOfRow(*list, 1));
        guitest::Settle();
        auto* edit = guitest::ChildAs<QLineEdit>(w, editName);
        if (!edit)
            return;
        editorShown = edit->isVisible();
        // Reading the selection instead of the text also proves that the whole name is
        // preselected. That is why the keys typed next replace "card.dtd" instead of adding to it.
        editorText = edit->selectedText();
        QTest::keyClicks(edit, QStringLiteral("flyer.dtd"));
        w.grab().save(guitest::BuildFile(QStringLiteral("editable-list-box.png")));
        QTest::keyClick(edit, Qt::Key_Return);
        guitest::Settle();
        // Save is the default button, so an Enter that got past the editor would close the dialog.
        // Both halves matter: the dialog is still up and the editor has gone.
        stillOpenAfterEnter = w.isVisible() && !edit->isVisible();

        // The right button on the selected (renamed) item edits it again; Esc discards.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, CentreOfRow(*list, 1));
        guitest::Settle();
        if (edit->isVisible()) {
            QTest::keyClicks(edit, QStringLiteral("lost.dtd"));
            QTest::keyClick(edit, Qt::Key_Escape);
            guitest::Settle();
            editorGoneAfterEsc = w.isVisible() && !edit->isVisible();
        }
        guitest::ClickOn(w, ControlName(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(editorShown);
    EXPECT_EQ(editorText, QStringLiteral("card.dtd"));
    EXPECT_TRUE(stillOpenAfterEnter);
    EXPECT_TRUE(editorGoneAfterEsc);
    // Row 1 holds the name confirmed with Enter; "lost.dtd" must not appear, since Esc dropped it.
    EXPECT_EQ(dialog.names, (CStringArray{u"back.dtd", u"flyer.dtd", u"front.dtd"}));
}

}  // namespace
