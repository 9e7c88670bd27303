/*
 * Drives a small settings dialog through a headless UI host, with a script standing in for the
 * user, and checks what reaches the controls, the dialog's members and the host's records. A
 * script is registered with host.OnDialog before DoModal is called; DoModal runs it on the open
 * dialog, and the members are compared once it has returned. CSampleDlg holds the message handlers
 * and the data exchange, and counts events in public fields that the tests read. CSubclassingDlg
 * adds control members of its own on top of it. Scripts that are meant to fail run under a
 * separate local host and session.
 */
#include "UiTestSession.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/UiScriptError.h"

namespace platform {
namespace {

// The expected failure texts below spell these ids out in digits (9001, 1001, 1004), so a changed
// id has to be changed there as well.
constexpr UINT IDD_SAMPLE = 9001;
constexpr UINT IDC_SAMPLE_NAME = 1001;
constexpr UINT IDC_COUNT = 1002;
constexpr UINT IDC_COUNT_SPIN = 1003;
constexpr UINT IDC_SIZE = 1004;
constexpr UINT IDC_BOLD = 1005;
constexpr UINT IDC_LEFT = 1006;
constexpr UINT IDC_CENTRE = 1007;
constexpr UINT IDC_RIGHT = 1008;
constexpr UINT IDC_ROWS = 1009;
// Every start of the timer uses this one id, so a new start replaces the pending one instead of
// adding a second.
constexpr UINT kTimerCheck = 20;

const DialogTemplate& SampleTemplate()
{
    using K = ControlKind;
    // The order of the rows matters. ctl::Group on Left opens the radio group and ctl::Group on
    // the list ends it, which makes m_align 0 for Left, 1 for Centre and 2 for Right. The spin
    // comes straight after the count's edit because an auto-buddy spin pairs with the control
    // before it.
    static const DialogTemplate t{IDD_SAMPLE, u"Sample Settings", {0, 0, 200, 120},
        {
            {K::Static, 0, u"&Name:", {7, 7, 47, 15}},
            {K::Edit, IDC_SAMPLE_NAME, u"", {50, 5, 150, 19}},
            {K::Edit, IDC_COUNT, u"", {50, 22, 90, 36}, ctl::Number},
            {K::Spin, IDC_COUNT_SPIN, u"", {90, 22, 100, 36}, ctl::AutoBuddy},
            {K::ComboBox, IDC_SIZE, u"", {50, 40, 110, 100}, ctl::DropList, {u"Small", u"Medium", u"Large"}},
            {K::CheckBox, IDC_BOLD, u"&Bold", {7, 58, 57, 68}},
            {K::RadioButton, IDC_LEFT, u"&Left", {7, 72, 47, 82}, ctl::Group},
            {K::RadioButton, IDC_CENTRE, u"&Centre", {50, 72, 90, 82}},
            {K::RadioButton, IDC_RIGHT, u"&Right", {93, 72, 133, 82}},
            {K::ListView, IDC_ROWS, u"", {7, 86, 127, 106}, ctl::Group | ctl::SingleSel},
            {K::PushButton, IDOK, u"OK", {143, 5, 193, 19}, ctl::Group | ctl::DefaultButton},
            {K::PushButton, IDCANCEL, u"Cancel", {143, 22, 193, 36}},
        }};
    return t;
}

// A dialog as a program writes one: members exchanged with the controls,
// OK enabled only while the name is filled in, the count stepped by the
// spin in steps of five (its own stepping, refusing the control's), a
// deferred check three seconds after the last keystroke in the name.
class CSampleDlg : public CDialog {
public:
    explicit CSampleDlg(CWnd* parent = nullptr) : CDialog(SampleTemplate(), parent) {}

    CString m_name;
    int m_count = 10;
    // An index into the template's entries: 1 shows as "Medium".
    int m_size = 1;
    int m_bold = 0;
    int m_align = 0;
    // Goes up when the timer fires, or in OnOK when the timer is still running then.
    int deferredChecks = 0;
    int killFocusOfName = 0;
    // Starts at -1 because 0 is a real column.
    int sortColumn = -1;
    UINT lastKey = 0;

    static const MessageMap& ClassMessageMap()
    {
        // The base class's map is passed in so that a message without an entry here can still
        // reach the handlers of CDialog.
        static const MessageMap map = MessageMapOf<CSampleDlg>(CDialog::ClassMessageMap())
            .Control(IDC_SAMPLE_NAME, EN_CHANGE, &CSampleDlg::OnChangeName)
            .Control(IDC_SAMPLE_NAME, EN_KILLFOCUS, &CSampleDlg::OnKillFocusName)
            .Notify(IDC_COUNT_SPIN, UDN_DELTAPOS, &CSampleDlg::OnDeltaCount)
            .Notify(IDC_ROWS, LVN_COLUMNCLICK, &CSampleDlg::OnColumnClick)
            .Notify(IDC_ROWS, LVN_KEYDOWN, &CSampleDlg::OnRowsKey);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override
    {
        // The base call comes first because it runs the initial exchange, which fills the controls
        // while ready_ is still false.
        CDialog::OnInitDialog();
        auto* rows = GetDlgItemAs<CListCtrl>(IDC_ROWS);
        rows->InsertColumn(0, u"Name", LVCFMT_LEFT, 60);
        rows->InsertColumn(1, u"Value", LVCFMT_LEFT, 60);
        for (int i = 0; i < 3; ++i) {
            // The names go in as c, b, a with item data 0, 1, 2, so a sort by name has to reverse
            // the rows, while "b" stays in the middle.
            rows->InsertItem(i, i == 1 ? u"b" : (i == 0 ? u"c" : u"a"));
            rows->SetItemData(i, static_cast<DWORD_PTR>(i));
        }
        // OnChangeName ignored the text set by the initial exchange, so OK gets its first state
        // from the explicit UpdateOk call: disabled for an empty name, enabled otherwise.
        ready_ = true;
        UpdateOk();
        return true;
    }

    void OnOK() override
    {
        // KillTimer succeeds only while the timer is running, so a check that OnTimer has already
        // counted is not counted twice.
        if (KillTimer(kTimerCheck))
            ++deferredChecks;  // a pending check runs before the dialog ends
        CDialog::OnOK();
    }

protected:
    // Serves both directions: members to controls when the dialog opens, controls to members on
    // OK. Each DDV call has to follow the DDX call of its own field, since a failed check puts the
    // focus back on the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_SAMPLE_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 0, 100);
        DDX_CBIndex(pDX, IDC_SIZE, m_size);
        DDX_Check(pDX, IDC_BOLD, m_bold);
        // Takes the first button of the group and exchanges the position of the checked one, so
        // Centre gives 1.
        DDX_Radio(pDX, IDC_LEFT, m_align);
    }

    void OnTimer(UINT_PTR id) override
    {
        if (id == kTimerCheck) {
            // A timer repeats until it is killed; without this line the check would run again
            // every three seconds.
            KillTimer(id);
            ++deferredChecks;
        }
    }

private:
    // Reads the control and not m_name, because the member keeps its old value until the next
    // exchange.
    void UpdateOk() { GetDlgItem(IDOK)->EnableWindow(!GetDlgItemText(IDC_SAMPLE_NAME).empty()); }

    void OnChangeName()
    {
        if (!ready_)
            return;  // the initial exchange sets the text too
        UpdateOk();
        // Starting the same id again begins the three seconds anew, which is what ties the check
        // to the last keystroke.
        SetTimer(kTimerCheck, 3000);
    }
    void OnKillFocusName() { ++killFocusOfName; }
    void OnDeltaCount(NMHDR& header, LRESULT& result)
    {
        // The cast holds because the message map binds this handler to UDN_DELTAPOS alone, whose
        // header is the first part of an NMUPDOWN.
        const auto& step = static_cast<NMUPDOWN&>(header);
        // One step up from 10 gives 10 + 5 * 1 = 15. Text that is not a number counts as 0. The
        // range 0 to 100 is not applied here but in DoDataExchange.
        const int value = GetDlgItemInt(IDC_COUNT).value_or(0) + 5 * step.iDelta;
        SetDlgItemInt(IDC_COUNT, value);
        // A non-zero result keeps the spin from making its own move after this handler has set the
        // count.
        result = 1;
    }
    void OnColumnClick(NMHDR& header, LRESULT&)
    {
        sortColumn = static_cast<NMLISTVIEW&>(header).iSubItem;
        auto* rows = GetDlgItemAs<CListCtrl>(IDC_ROWS);
        // The comparison receives item data, not row numbers, so each value is first looked up to
        // find its present row. That needs the item data to be unique. The key is the text of
        // column 0, whichever header was clicked.
        rows->SortItems([rows](LPARAM a, LPARAM b) {
            const CString x = rows->GetItemText(rows->FindItemByData(a), 0);
            const CString y = rows->GetItemText(rows->FindItemByData(b), 0);
            return x.compare(y);
        });
    }
    void OnRowsKey(NMHDR& header, LRESULT&) { lastKey = static_cast<NMLVKEYDOWN&>(header).wVKey; }

    bool ready_ = false;
};

// Host and session come from UiTest and are new for each test, so no script or queued answer
// carries over to the next.
class SampleDialog : public UiTest {};

TEST_F(SampleDialog, ScriptFillsTheDialogAndDataExchangeHandsTheValuesBack)
{
    CSampleDlg dialog;
    dialog.m_name = u"";
    host.OnDialog(IDD_SAMPLE, [&](DialogDriver& d) {
        // OnInitDialog put the members into the controls.
        EXPECT_EQ(d.Text(IDC_COUNT), u"10");
        EXPECT_EQ(d.Text(IDC_SIZE), u"Medium");
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(IDC_SAMPLE_NAME, u"Alpha");
        EXPECT_TRUE(d.IsEnabled(IDOK));  // the change handler enabled OK
        // The step moves the count from 10 to 15. "large" finds the entry "Large", so case does
        // not matter. Clicking Right and then Centre shows that the later button clears the
        // earlier one, leaving m_align at 1.
        d.Step(IDC_COUNT_SPIN, +1)
            .Select(IDC_SIZE, u"large")
            .Check(IDC_BOLD)
            .Click(IDC_RIGHT)
            .Click(IDC_CENTRE)
            .Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, u"Alpha");
    EXPECT_EQ(dialog.m_count, 15);
    EXPECT_EQ(dialog.m_size, 2);
    EXPECT_EQ(dialog.m_bold, 1);
    EXPECT_EQ(dialog.m_align, 1);
    // Typing puts the focus in the name, and the later steps never return to it, so it is lost
    // once.
    EXPECT_EQ(dialog.killFocusOfName, 1);
    EXPECT_EQ(dialog.deferredChecks, 1) << "OK runs the pending check";
    // The window is gone after DoModal, but the object lives on, which is why its members can
    // still be read.
    EXPECT_FALSE(dialog.IsWindow());
    ASSERT_EQ(host.Dialogs().size(), 1u);
    EXPECT_EQ(host.Dialogs()[0].caption, u"Sample Settings");
    EXPECT_EQ(host.Dialogs()[0].result, IDOK);
}

TEST_F(SampleDialog, CancelLeavesTheMembersAsTheyWere)
{
    CSampleDlg dialog;
    dialog.m_name = u"Keep";
    // Typing changes only the control; Escape ends the dialog without an exchange back into
    // m_name.
    host.OnDialog(IDD_SAMPLE, [](DialogDriver& d) { d.Type(IDC_SAMPLE_NAME, u"Changed").PressKey(VK_ESCAPE); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_name, u"Keep");
}

TEST_F(SampleDialog, InvalidValuesKeepTheDialogOpenWithTheFocusOnTheField)
{
    CSampleDlg dialog;
    dialog.m_name = u"Name";
    host.OnDialog(IDD_SAMPLE, [&](DialogDriver& d) {
        // Thirteen characters against a limit of eight: the exchange refuses the name and the
        // dialog stays open.
        d.Type(IDC_SAMPLE_NAME, u"Much too long").Click(IDOK);
        EXPECT_FALSE(d.Dialog().IsEnded());
        EXPECT_EQ(CWnd::GetFocus(), &d.Control(IDC_SAMPLE_NAME));
        d.Type(IDC_SAMPLE_NAME, u"Short").Type(IDC_COUNT, u"1234").Click(IDOK);
        EXPECT_FALSE(d.Dialog().IsEnded());
        EXPECT_EQ(CWnd::GetFocus(), &d.Control(IDC_COUNT));
        // Return presses the default button, OK, and 12 lies within the range.
        d.Type(IDC_COUNT, u"12").PressKey(VK_RETURN);
    });
    // One answer is queued for each refused OK, before DoModal, since the message boxes come up
    // while the script is running.
    host.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_count, 12);
    ASSERT_EQ(host.MessageBoxes().size(), 2u);
    EXPECT_EQ(host.MessageBoxes()[0].request.text, u"Please enter no more than 8 characters.");
    EXPECT_EQ(host.MessageBoxes()[1].request.text, u"Please enter an integer between 0 and 100.");
    EXPECT_EQ(host.MessageBoxes()[1].request.icon, MessageIcon::Exclamation);
}

TEST_F(SampleDialog, DeferredCheckFiresThreeSecondsAfterTheLastKeystroke)
{
    CSampleDlg dialog;
    host.OnDialog(IDD_SAMPLE, [&](DialogDriver& d) {
        // The first text would make the check due at 3000 ms. The second, at 2000, moves it to
        // 5000, so at 4999 nothing has run and one more millisecond sets it off.
        d.Type(IDC_SAMPLE_NAME, u"A").Wait(2000).Type(IDC_SAMPLE_NAME, u"AB").Wait(2999);
        EXPECT_EQ(dialog.deferredChecks, 0);
        d.Wait(1);
        EXPECT_EQ(dialog.deferredChecks, 1);
        // Ten more seconds show that the timer does not repeat.
        d.Wait(10000).Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.deferredChecks, 1);
}

TEST_F(SampleDialog, ListControlReportsClicksKeysAndColumnSorts)
{
    CSampleDlg dialog;
    host.OnDialog(IDD_SAMPLE, [&](DialogDriver& d) {
        auto& rows = static_cast<CListCtrl&>(d.Control(IDC_ROWS));
        // Row 1 is "b", the middle row both before and after the sort, so its selection is
        // expected at index 1 again.
        d.ClickRow(IDC_ROWS, 1).PressKey(VK_DELETE).ClickColumn(IDC_ROWS, 0);
        EXPECT_EQ(dialog.lastKey, VK_DELETE);
        EXPECT_EQ(dialog.sortColumn, 0);
        EXPECT_EQ(rows.GetItemText(0, 0), u"a");
        EXPECT_EQ(rows.GetItemText(2, 0), u"c");
        // The selected row follows its data through the sort.
        EXPECT_EQ(rows.GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_EQ(rows.GetItemText(rows.GetSelectionMark(), 0), u"b");
        d.Click(IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(SampleDialog, ScriptsCannotDoWhatAUserCouldNot)
{
    const auto failureOf = [&](HeadlessUiHost::DialogScript script) -> std::string {
        HeadlessUiHost localHost;
        // Declared after its host and before the dialog, so the dialog is destroyed first, then
        // the session, then the host.
        UiSession local(localHost);
        localHost.OnDialog(IDD_SAMPLE, std::move(script));
        CSampleDlg dialog;
        try {
            dialog.DoModal();
        } catch (const UiScriptError& e) {
            EXPECT_FALSE(dialog.IsWindow()) << "the dialog is closed after a failure";
            return e.what();
        }
        // Returned as text, so a script that unexpectedly succeeds shows up as a plain mismatch in
        // EXPECT_EQ.
        return "no failure";
    };
    // The name is empty, which leaves OK disabled.
    EXPECT_EQ(failureOf([](DialogDriver& d) { d.Click(IDOK); }),
        "dialog 9001 \"Sample Settings\": cannot click control 1: it is disabled");
    EXPECT_EQ(failureOf([](DialogDriver& d) { d.Click(4242); }), "dialog 9001 \"Sample Settings\": has no control 4242");
    EXPECT_EQ(failureOf([](DialogDriver& d) { d.Select(IDC_SIZE, u"Huge"); }),
        "dialog 9001 \"Sample Settings\": control 1004 has no entry \"Huge\"");
    EXPECT_EQ(failureOf([](DialogDriver&) {}), "dialog 9001 \"Sample Settings\" is still open after its script");
    EXPECT_EQ(failureOf([](DialogDriver& d) {
        d.Control(IDC_SAMPLE_NAME).ShowWindow(SW_HIDE);
        d.Type(IDC_SAMPLE_NAME, u"x");
    }), "dialog 9001 \"Sample Settings\": cannot type into control 1001: it is hidden");
}

TEST_F(SampleDialog, AnUnscriptedDialogFailsNamingIt)
{
    CSampleDlg dialog;
    try {
        dialog.DoModal();
        FAIL() << "no failure";
    } catch (const UiScriptError& e) {
        EXPECT_STREQ(e.what(), "unscripted dialog 9001 \"Sample Settings\"");
    }
    // With a message box answer next in line, the same dialog object is shown again and must
    // report the mismatch.
    host.AnswerMessageBox(IDOK);
    try {
        dialog.DoModal();
        FAIL() << "no failure";
    } catch (const UiScriptError& e) {
        EXPECT_STREQ(e.what(), "dialog 9001 \"Sample Settings\" was shown where the script expected a message box");
    }
}

TEST_F(SampleDialog, ModelessDialogLivesUntilDestroyed)
{
    CWnd owner;
    owner.Create(nullptr, 0);
    CSampleDlg dialog(&owner);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.GetParent(), &owner);
    EXPECT_TRUE(host.Dialogs().empty()) << "a modeless dialog needs no script";
    // Setting the text from code raises the change notification too, so OK becomes enabled without
    // a script.
    dialog.SetDlgItemText(IDC_SAMPLE_NAME, u"Live");
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    owner.DestroyWindow();  // destroying the owner destroys the dialog
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetDlgItem(IDC_SAMPLE_NAME), nullptr);
}

// A control class of the dialog's own put in place of a template control.
class CCountingEdit : public CEdit {
public:
    // Counts how often the edit receives the focus, not changes to its text.
    int changes = 0;

protected:
    void OnSetFocus(CWnd* previous) override
    {
        ++changes;
        CEdit::OnSetFocus(previous);
    }
};

class CSubclassingDlg : public CSampleDlg {
public:
    CCountingEdit m_nameEdit;
    CComboBox m_sizes;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The member controls take their places before the base exchange, so the values go into
        // them.
        DDX_Control(pDX, IDC_SAMPLE_NAME, m_nameEdit);
        DDX_Control(pDX, IDC_SIZE, m_sizes);
        CSampleDlg::DoDataExchange(pDX);
    }
};

TEST_F(SampleDialog, MemberControlsTakeTheTemplateControlsPlace)
{
    CSubclassingDlg dialog;
    dialog.m_name = u"Init";
    host.OnDialog(IDD_SAMPLE, [&](DialogDriver& d) {
        EXPECT_EQ(&d.Control(IDC_SAMPLE_NAME), &dialog.m_nameEdit);
        EXPECT_EQ(dialog.m_sizes.GetCount(), 3) << "the entries come from the template";
        EXPECT_EQ(dialog.m_nameEdit.GetWindowText(), u"Init");
        d.Type(IDC_SAMPLE_NAME, u"Typed");
        // Only a lower bound, since the focus may also arrive when the dialog opens.
        EXPECT_GE(dialog.m_nameEdit.changes, 1);
        d.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, u"Typed");
    EXPECT_FALSE(dialog.m_nameEdit.IsWindow());
}

}  // namespace
}  // namespace platform
