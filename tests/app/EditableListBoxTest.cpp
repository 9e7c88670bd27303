// Renaming list box items in place: how editing begins and ends, and what a
// kept rename does to the list and tells the parent.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/CEditableListBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using platform::ControlKind;

constexpr UINT kListId = 4054;
constexpr UINT kOtherId = 4038;

platform::DialogTemplate PagesTemplate(std::uint32_t listOptions)
{
    // Three items give the tests a first, middle and last position, already in alphabetical order
    // so that the sorted and unsorted lists start out alike. The edit control is there to take the
    // focus away from the list.
    return {9001, u"Pages", {0, 0, 200, 150}, {
        {ControlKind::ListBox, kListId, u"", {0, 0, 120, 100}, listOptions, {u"back.dtd", u"card.dtd", u"front.dtd"}},
        {ControlKind::Edit, kOtherId, u"", {0, 110, 120, 124}},
    }};
}

// A dialog that hosts the list under test and, as its parent, records the rename messages the list
// sends. Tests read the record after an edit ends.
class PagesDialog : public CDialog {
public:
    explicit PagesDialog(std::uint32_t listOptions = 0) : CDialog(PagesTemplate(listOptions)) {}

    CEditableListBox list;
    struct Renamed {
        int index;
        CString old;
    };
    std::vector<Renamed> renamed;

    static const MessageMap& ClassMessageMap()
    {
        // Chained to the base class map so that messages not handled here still reach CDialog. The
        // function-local static is built once, on first use.
        static const MessageMap map = MessageMapOf<PagesDialog>(CDialog::ClassMessageMap())
            .Message(CEditableListBox::kItemRenamed, &PagesDialog::OnRenamed);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    // Ties the member to the control made from the template, so the tests drive the list through
    // the member.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, kListId, list); }

private:
    LRESULT OnRenamed(WPARAM index, LPARAM old)
    {
        // The old name arrives as a pointer packed into the message parameter. Its text is copied
        // here, so the record does not depend on how long the sender keeps the string.
        renamed.push_back({static_cast<int>(index), *reinterpret_cast<const CString*>(old)});
        return 0;
    }
};

class EditableListBox : public ::testing::Test {
protected:
    EditableListBox() : session_(host_) {}

    // Opens `dialog` modeless with item `index` selected.
    void Open(PagesDialog& dialog, int index)
    {
        ASSERT_TRUE(dialog.Create());
        dialog.list.SetCurSel(index);
    }
    // The middle of the item's rectangle, in the list's own coordinates, so a mouse event there
    // hits that item and not a neighbour.
    CPoint InItem(PagesDialog& dialog, int index)
    {
        const CRect area = dialog.list.GetItemRect(index);
        return CPoint((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }

    // Declared before the session that is constructed from it, so the host is built first and
    // destroyed last.
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
};

TEST_F(EditableListBox, EditOpensOverTheSelectedItemWithItsTextSelectedAndFocused)
{
    PagesDialog dialog;
    Open(dialog, 1);
    // Scrolled so that the selected item sits at the top; its rectangle then starts at 0 and the
    // edit, two units taller on each side, starts at -2.
    dialog.list.SetTopIndex(1);
    dialog.list.OnLButtonDblClk(0, InItem(dialog, 1));
    ASSERT_TRUE(dialog.list.IsEditing());
    CEditableListBoxHelper& edit = dialog.list.Edit();
    EXPECT_EQ(edit.GetParent(), &dialog.list);
    EXPECT_EQ(edit.GetDlgCtrlID(), 1u);
    EXPECT_EQ(edit.GetWindowText(), u"card.dtd");
    // The whole text is selected, since "card.dtd" has 8 characters; typing then replaces the old
    // name.
    EXPECT_EQ(edit.GetSel(), std::make_pair(0, 8));
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    const CRect item = dialog.list.GetItemRect(1);
    EXPECT_EQ(item.top, 0);  // the top item
    EXPECT_EQ(CRect(edit.GetWindowRect()), CRect(item.left, item.top - 2, item.right, item.bottom + 2));
}

TEST_F(EditableListBox, EditingBeginsOnlyOnTheSelectedItemOrOnInsert)
{
    struct Case {
        const char* what;
        // Receives a point in the selected item and one in another item; each action uses the one
        // it needs. In the loop these are items 0 and 2.
        std::function<void(PagesDialog&, CPoint selected, CPoint other)> act;
        bool begins;
    };
    const std::vector<Case> cases = {
        {"right button up in the selected item", [](PagesDialog& d, CPoint p, CPoint) { d.list.OnRButtonUp(0, p); }, true},
        {"right button up in another item", [](PagesDialog& d, CPoint, CPoint o) { d.list.OnRButtonUp(0, o); }, false},
        {"double click in the selected item", [](PagesDialog& d, CPoint p, CPoint) { d.list.OnLButtonDblClk(0, p); }, true},
        {"double click in another item", [](PagesDialog& d, CPoint, CPoint o) { d.list.OnLButtonDblClk(0, o); }, false},
        {"Insert released", [](PagesDialog& d, CPoint, CPoint) { d.list.SendMessage(WM_KEYUP, VK_INSERT); }, true},
        {"another key released", [](PagesDialog& d, CPoint, CPoint) { d.list.SendMessage(WM_KEYUP, VK_F2); }, false},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so an edit opened by one case cannot count for the next.
        PagesDialog dialog;
        Open(dialog, 0);
        c.act(dialog, InItem(dialog, 0), InItem(dialog, 2));
        EXPECT_EQ(dialog.list.IsEditing(), c.begins) << c.what;
    }
    PagesDialog none;
    // Index -1 clears the selection, leaving Insert no item to edit.
    Open(none, -1);
    none.list.SendMessage(WM_KEYUP, VK_INSERT);
    EXPECT_FALSE(none.list.IsEditing()) << "Insert with nothing selected";
}

TEST_F(EditableListBox, EnterFocusScrollAndSizeKeepTheTextEscapeDiscardsIt)
{
    struct Case {
        const char* what;
        std::function<void(PagesDialog&)> end;
        // The text expected in item 1 afterwards: the typed name if the edit was kept, the
        // original if it was discarded.
        const char16_t* item1;
    };
    const std::vector<Case> cases = {
        {"Enter", [](PagesDialog& d) { d.list.Edit().SendMessage(WM_KEYUP, VK_RETURN); }, u"flyer.dtd"},
        {"Esc", [](PagesDialog& d) { d.list.Edit().SendMessage(WM_KEYUP, VK_ESCAPE); }, u"card.dtd"},
        {"focus elsewhere", [](PagesDialog& d) { platform::DialogDriver(d).Focus(kOtherId); }, u"flyer.dtd"},
        {"vertical scroll", [](PagesDialog& d) { d.list.SendMessage(WM_VSCROLL, SB_LINEDOWN); }, u"flyer.dtd"},
        {"horizontal scroll", [](PagesDialog& d) { d.list.SendMessage(WM_HSCROLL, SB_LINEDOWN); }, u"flyer.dtd"},
        {"resize", [](PagesDialog& d) { d.list.OnSize(0, 100, 80); }, u"flyer.dtd"},
    };
    for (const Case& c : cases) {
        PagesDialog dialog;
        Open(dialog, 1);
        ASSERT_TRUE(dialog.list.BeginEdit());
        // Typed over "card.dtd" but not yet in the list; the action under test decides whether it
        // gets there.
        dialog.list.Edit().UserType(u"flyer.dtd");
        c.end(dialog);
        EXPECT_FALSE(dialog.list.IsEditing()) << c.what;
        EXPECT_FALSE(dialog.list.Edit().IsWindow()) << c.what;
        EXPECT_EQ(dialog.list.EditIndex(), -1) << c.what;
        EXPECT_EQ(dialog.list.GetText(1), c.item1) << c.what;
        EXPECT_EQ(dialog.list.GetCount(), 3) << c.what;
        // Ending again does nothing.
        dialog.list.EndEdit(true);
        // Discarding sends no rename and keeping sends exactly one. Because the count is read
        // after the second EndEdit, it also shows that the repeated call reported nothing.
        EXPECT_EQ(dialog.renamed.size(), c.item1 == CString(u"card.dtd") ? 0u : 1u) << c.what;
    }
}

TEST_F(EditableListBox, KeptRenameTakesItsSortedPlaceIsSelectedAndTellsTheParent)
{
    // Renaming "back.dtd" to "zeta.dtd" moves it past the other two: "card.dtd" drops to index 0
    // and the renamed item lands at index 2, where the selection follows it.
    PagesDialog sorted(platform::ctl::Sorted);
    Open(sorted, 0);
    sorted.list.BeginEdit();
    sorted.list.SetEditText(u"zeta.dtd");
    sorted.list.Edit().SendMessage(WM_KEYUP, VK_RETURN);
    EXPECT_EQ(sorted.list.GetText(0), u"card.dtd");
    EXPECT_EQ(sorted.list.GetText(2), u"zeta.dtd");
    EXPECT_EQ(sorted.list.GetCurSel(), 2);
    ASSERT_EQ(sorted.renamed.size(), 1u);
    // The parent gets the index after sorting, 2 and not the 0 where editing began, together with
    // the name from before the edit.
    EXPECT_EQ(sorted.renamed[0].index, 2);
    EXPECT_EQ(sorted.renamed[0].old, u"back.dtd");

    // Unsorted: in place; a change of case alone is a rename, the same text is not.
    PagesDialog plain;
    Open(plain, 0);
    plain.list.BeginEdit();
    plain.list.SetEditText(u"Back.dtd");
    plain.list.EndEdit(true);
    EXPECT_EQ(plain.list.GetText(0), u"Back.dtd");
    EXPECT_EQ(plain.list.GetCurSel(), 0);
    // Opened and kept without a change. The record still holds one entry, the one from the change
    // of case before it.
    plain.list.BeginEdit();
    plain.list.EndEdit(true);
    ASSERT_EQ(plain.renamed.size(), 1u);
    EXPECT_EQ(plain.renamed[0].old, u"back.dtd");
}

TEST_F(EditableListBox, ClosingTheDialogTakesTheEditWithIt)
{
    PagesDialog dialog;
    Open(dialog, 2);
    dialog.list.BeginEdit();
    // Asked again for the same item, the edit and its typing stay.
    dialog.list.Edit().UserType(u"typed");
    // True here means that an edit is open for the item, not that a new one was made; a fresh edit
    // would show "front.dtd" instead of the typed text.
    EXPECT_TRUE(dialog.list.BeginEdit());
    EXPECT_EQ(dialog.list.EditText(), u"typed");
    dialog.DestroyWindow();
    EXPECT_FALSE(dialog.list.Edit().IsWindow());
}

}  // namespace
