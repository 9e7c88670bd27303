/*
 * Exercises the controls under a parent window that logs what they report, so both a control's
 * state and its notifications can be checked. Make creates a control under that parent and applies
 * its template options. Calls whose names begin with User act as the user would, while the others
 * are the program's own changes. By setting its answer, the parent can also refuse a spin step or
 * a tab change.
 */
#include <string>
#include <vector>

#include "UiTestSession.h"
#include "platform/text/Utf.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/CTabCtrl.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace platform {
namespace {

// A parent that logs every notification its controls send.
class Parent : public CWnd {
public:
    std::vector<std::string> log;
    // Zero lets a change go ahead; the tests set 1 to refuse it.
    LRESULT answer = 0;  // what WM_NOTIFY handlers answer

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A command packs the control's id in the low word and the notification code in the high
        // word. Both kinds of notification are logged as "id:code", the form that Code builds for
        // comparison.
        if (message == WM_COMMAND) {
            log.push_back(std::to_string(LOWORD(wParam)) + ":" + std::to_string(HIWORD(wParam)));
        } else if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            log.push_back(std::to_string(header->idFrom) + ":" + std::to_string(header->code));
            // The new item is copied out here because the header points to data of the sender that
            // need not outlast the call.
            if (header->code == TVN_SELCHANGED)
                lastSelection = reinterpret_cast<const NMTREEVIEW*>(lParam)->itemNew;
            return answer;
        }
        return 0;
    }
    HTREEITEM lastSelection = 0;
};

class Controls : public UiTest {
protected:
    Controls() { parent.Create(nullptr, 0); }

    // The parent must already exist, which the fixture's constructor sees to. The control itself
    // states its kind, so one helper serves all the types.
    template <class T>
    T& Make(T& control, UINT id, std::uint32_t options = 0)
    {
        control.Create(&parent, id);
        control.InitFromTemplate(ControlTemplate(control.Kind(), id, u"", {}, options));
        return control;
    }

    static std::string Code(UINT id, int code) { return std::to_string(id) + ":" + std::to_string(code); }

    Parent parent;
};

TEST_F(Controls, SortedComboFindsWithoutRegardToCaseAndWrapsRound)
{
    CComboBox combo;
    Make(combo, 1816, ctl::Sorted | ctl::DropDown);
    // Added out of order, the names sort without regard to case to Arial, courier, Helvetica,
    // times, at indexes 0 to 3, which the searches below rely on.
    for (const char16_t* name : {u"times", u"Arial", u"courier", u"Helvetica"})
        combo.AddString(name);
    EXPECT_EQ(combo.GetLBText(0), u"Arial");
    EXPECT_EQ(combo.GetLBText(1), u"courier");
    EXPECT_EQ(combo.FindStringExact(-1, u"ARIAL"), 0);
    EXPECT_EQ(combo.FindStringExact(-1, u"Aria"), CB_ERR);
    EXPECT_EQ(combo.FindString(-1, u"h"), 2);
    // The search begins after the given index: from 2 it tries times, then starts again at Arial
    // and finds courier at 1.
    EXPECT_EQ(combo.FindString(2, u"c"), 1) << "the search wraps round past the end";
    EXPECT_EQ(combo.SelectString(-1, u"T"), 3);
    EXPECT_EQ(combo.GetWindowText(), u"times");
    EXPECT_TRUE(parent.log.empty()) << "programmatic changes send nothing";
}

TEST_F(Controls, ComboSelectionFollowsInsertsAndDeletes)
{
    CComboBox combo;
    Make(combo, 1435, ctl::DropList);
    for (const char16_t* item : {u"15%", u"25%", u"50%"})
        combo.AddString(item);
    // The selection follows its item, not its index: "25%" moves from 1 to 2 on the insert and
    // back to 1 on the delete. Deleting it leaves no selection and an empty text. DeleteString
    // returns the number of items left.
    combo.SetCurSel(1);
    combo.InsertString(0, u"10%");
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.DeleteString(1), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetWindowText(), u"");
    EXPECT_EQ(combo.DeleteString(7), CB_ERR);
    combo.SetItemData(1, 50);
    EXPECT_EQ(combo.GetItemData(1), 50u);
    EXPECT_TRUE(combo.UserSelect(1));
    EXPECT_FALSE(combo.UserType(u"x")) << "a drop-down list has no edit";
    // One entry only: the inserts, deletes and SetCurSel above sent nothing, and the refused
    // typing sent nothing either.
    EXPECT_EQ(parent.log, std::vector<std::string>{Code(1435, CBN_SELCHANGE)});
}

TEST_F(Controls, EditReportsEveryChangeAndTypingHonoursLimitAndDigits)
{
    CEdit edit;
    Make(edit, 1784, ctl::Number);
    edit.LimitText(3);
    edit.SetWindowText(u"12345");  // the limit is the user's, not the program's
    EXPECT_EQ(edit.GetWindowText(), u"12345");
    EXPECT_FALSE(edit.GetModify());
    // Typing replaces the old text here. The letters are dropped, 9, 8 and 7 fill the limit of
    // three, and the 6 is turned away, which adds EN_MAXTEXT after the one update and change pair.
    EXPECT_TRUE(edit.UserType(u"9a8b7c6"));
    EXPECT_EQ(edit.GetWindowText(), u"987");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(parent.log, (std::vector<std::string>{Code(1784, EN_UPDATE), Code(1784, EN_CHANGE),
        Code(1784, EN_UPDATE), Code(1784, EN_CHANGE), Code(1784, EN_MAXTEXT)}));
    // The selection covers the 8, so "987" becomes "9xy7" with the caret after the new text, at 1
    // + 2 = 3. Like SetWindowText, ReplaceSel is bound neither by the digits option nor by the
    // limit.
    edit.SetSel(1, 2);
    edit.ReplaceSel(u"xy");
    EXPECT_EQ(edit.GetWindowText(), u"9xy7");
    EXPECT_EQ(edit.GetSel(), std::make_pair(3, 3));
    edit.SetReadOnly();
    EXPECT_FALSE(edit.UserType(u"1"));
}

TEST_F(Controls, ListBoxSelectionsBySelectionKind)
{
    CListBox single;
    CListBox multiple;
    Make(single, 3136);
    Make(multiple, 3137, ctl::MultipleSel);
    for (CListBox* list : {&single, &multiple}) {
        for (const char16_t* item : {u"a", u"b", u"c"})
            list->AddString(item);
    }
    single.UserSelect(0);
    single.UserSelect(2);
    EXPECT_EQ(single.GetCurSel(), 2);
    // Each kind refuses the other's call: SetSel needs a multiple selection list, SetCurSel a
    // single selection one.
    EXPECT_EQ(single.SetSel(0), LB_ERR);
    multiple.UserSelect(0);
    multiple.UserSelect(2);
    multiple.UserSelect(0);  // toggles off
    EXPECT_EQ(multiple.GetSelItems(), std::vector<int>{2});
    // Index -1 stands for every row.
    multiple.SetSel(-1, true);
    EXPECT_EQ(multiple.GetSelCount(), 3);
    EXPECT_EQ(multiple.SetCurSel(1), LB_ERR);

    CCheckListBox checks;
    Make(checks, 3138);
    checks.AddString(u"page 1");
    checks.UserSetCheck(0, 1);
    EXPECT_EQ(checks.GetCheck(0), 1);
    EXPECT_EQ(parent.log.back(), Code(3138, CLBN_CHKCHANGE));
}

TEST_F(Controls, TreeKeepsOrderParentsAndSelection)
{
    CTreeCtrl tree;
    Make(tree, 4000);
    const HTREEITEM job = tree.InsertItem(u"Job");
    const HTREEITEM b = tree.InsertItem(u"b.dtd", job);
    const HTREEITEM a = tree.InsertItem(u"a.dtd", job, TVI_FIRST);
    // Sorting ignores case: by character code the capital C would come before "a.dtd", but the
    // item lands after "b.dtd".
    const HTREEITEM c = tree.InsertItem(u"C.dtd", job, TVI_SORT);
    tree.SetItemData(c, 3);
    EXPECT_EQ(tree.GetChildItem(job), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetNextSiblingItem(b), c);
    EXPECT_EQ(tree.GetNextSiblingItem(c), 0u);
    EXPECT_EQ(tree.GetPrevSiblingItem(a), 0u);
    EXPECT_EQ(tree.GetParentItem(c), job);
    EXPECT_EQ(tree.InsertItem(u"x", job, HTREEITEM{999}), 0u) << "unknown sibling";

    tree.SelectItem(c);
    EXPECT_EQ(parent.lastSelection, c);
    EXPECT_TRUE(tree.GetItemState(job, TVIS_EXPANDED)) << "the parent of the selection opens";
    // Deleting the parent takes its children along, the selected one included. The old handle then
    // gives an empty text instead of another item's.
    tree.DeleteItem(job);
    EXPECT_EQ(tree.GetSelectedItem(), 0u);
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetItemText(c), u"");
}

// A list that notes the context menus it is asked for.
class ContextList : public CListCtrl {
public:
    std::vector<int> rows;  // the row under each request's point
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CONTEXTMENU)
            rows.push_back(HitTest(POINT{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                                         static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)))}));
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
};

TEST_F(Controls, RightClickAsksForTheContextMenuAtTheRow)
{
    ContextList list;
    Make(list, 4001);
    list.InsertColumn(0, u"Name");
    for (const char16_t* name : {u"a", u"b", u"c", u"d"})
        list.InsertItem(list.GetItemCount(), name);
    list.UserRightClick(2);
    // After scrolling, the same row lies at another height, so the next click shows that the point
    // sent and HitTest agree on the top row.
    list.EnsureVisible(1, false);  // scrolled: the top row is 1
    list.UserRightClick(3);
    list.UserRightClick(-1);
    EXPECT_EQ(list.rows, (std::vector<int>{2, 3, -1}));
    // The click outside the rows came last, yet row 3 keeps its selection.
    EXPECT_TRUE(list.GetItemState(3, LVIS_SELECTED));
    EXPECT_EQ(list.HitTest(POINT{4, 5}), -1) << "the header";
    EXPECT_EQ(parent.log.back(), Code(4001, NM_RCLICK));
}

TEST_F(Controls, SpinStepIsOfferedToTheParentWhichMayRefuseIt)
{
    CEdit buddy;
    CSpinButtonCtrl spin;
    Make(buddy, 1784);
    // The spin control finds its buddy by itself, so the edit has to be made before it.
    Make(spin, 1785, ctl::AutoBuddy | ctl::SetBuddyInt);
    EXPECT_EQ(spin.GetBuddy(), &buddy);
    spin.SetRange32(0, 32767);
    spin.SetPos32(32766);
    EXPECT_TRUE(spin.UserStep(+1));
    // The first step reaches the end of the range at 32767; the second is still accepted but moves
    // nothing.
    EXPECT_TRUE(spin.UserStep(+1));
    EXPECT_EQ(spin.GetPos32(), 32767) << "kept within the range";
    EXPECT_EQ(buddy.GetWindowText(), u"32767");
    parent.answer = 1;
    // The parent is asked before the position changes, so a refusal leaves the old value in place.
    EXPECT_FALSE(spin.UserStep(-1));
    EXPECT_EQ(spin.GetPos32(), 32767);
    EXPECT_EQ(parent.log.back(), Code(1785, UDN_DELTAPOS));
}

TEST_F(Controls, TabChangeMayBeRefusedAndProgressStartsOverPastTheEnd)
{
    CTabCtrl tabs;
    Make(tabs, 5000);
    tabs.InsertItem(0, u"Design");
    tabs.InsertItem(1, u"Data");
    EXPECT_TRUE(tabs.UserSelect(1));
    parent.answer = 1;
    EXPECT_FALSE(tabs.UserSelect(0));
    EXPECT_EQ(tabs.GetCurSel(), 1);

    CProgressCtrl progress;
    progress.SetRange(0, 100);
    progress.SetStep(30);
    for (int i = 0; i < 3; ++i)
        progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 90);
    // The overshoot is carried over: 90 + 30 = 120 is 20 past the end, so the bar restarts at 20.
    // SetPos does not wrap; it stops 500 at 100 and returns the previous position.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 20);
    EXPECT_EQ(progress.SetPos(500), 20);
    EXPECT_EQ(progress.GetPos(), 100);
}

TEST_F(Controls, FocusChangesReportLosingAndGainingIt)
{
    CEdit first;
    CComboBox second;
    Make(first, 10);
    Make(second, 11, ctl::DropDown);
    first.SetFocus();
    second.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &second);
    // The control losing the focus reports before the one gaining it, and each uses the codes of
    // its own kind.
    EXPECT_EQ(parent.log, (std::vector<std::string>{Code(10, EN_SETFOCUS), Code(10, EN_KILLFOCUS),
        Code(11, CBN_SETFOCUS)}));
    // Destroying the focused window leaves no window with the focus; it does not go back to the
    // first control.
    second.DestroyWindow();
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

}  // namespace
}  // namespace platform
