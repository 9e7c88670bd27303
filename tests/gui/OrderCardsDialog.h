/*
 * Defines a complete order dialog from a template in code, with no resource file behind it.
 * Showing it copies the members into the controls, the handlers then keep the controls consistent
 * while the user works, and OK copies the values back after checking the number of copies. A test
 * sets the public members before showing the dialog and reads them again after OK.
 */
#pragma once

// A small dialog of the kind the program has, for the host tests: an edit
// whose changes update a label, a digits-only edit with a spin the dialog
// steps itself, a radio group in a group box, a check box that disables a
// combo, and OK validation that keeps the dialog open with a message box.

#include "platform/ui/CDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace guitest {

class COrderCards : public CDialog {
public:
    static constexpr UINT IDD = 4100;
    static constexpr UINT kName = 1001;
    static constexpr UINT kCopies = 1002;
    static constexpr UINT kCopiesSpin = 1003;
    static constexpr UINT kMatte = 1010;
    static constexpr UINT kGloss = 1011;
    static constexpr UINT kLinen = 1012;
    static constexpr UINT kRound = 1020;
    static constexpr UINT kKind = 1030;
    static constexpr UINT kSummary = 1040;

    static platform::DialogTemplate Template()
    {
        using platform::ControlKind;
        namespace ctl = platform::ctl;
        // The order of the rows has meaning. The spin follows the copies edit because AutoBuddy
        // ties it to the control before it, and Group on "Matte" starts the radio group that the
        // next two buttons belong to. Controls with id 0 are never addressed by the code.
        return {IDD, u"Order Cards", {0, 0, 200, 150}, {
            {ControlKind::Static, 0, u"&Name:", {7, 9, 40, 19}},
            {ControlKind::Edit, kName, u"", {45, 7, 190, 21}},
            {ControlKind::Static, 0, u"&Copies (1-500):", {7, 28, 60, 38}},
            {ControlKind::Edit, kCopies, u"", {65, 26, 100, 40}, ctl::Number},
            {ControlKind::Spin, kCopiesSpin, u"", {100, 26, 110, 40}, ctl::AutoBuddy},
            {ControlKind::GroupBox, 0, u"Paper", {7, 46, 100, 96}},
            {ControlKind::RadioButton, kMatte, u"&Matte", {14, 58, 90, 68}, ctl::Group},
            {ControlKind::RadioButton, kGloss, u"&Gloss", {14, 70, 90, 80}},
            {ControlKind::RadioButton, kLinen, u"&Linen", {14, 82, 90, 92}},
            {ControlKind::CheckBox, kRound, u"&Round corners", {110, 50, 190, 60}},
            {ControlKind::ComboBox, kKind, u"", {110, 66, 190, 120}, ctl::DropList,
                {u"Business card", u"Postcard", u"Envelope"}},
            {ControlKind::Static, kSummary, u"", {110, 84, 190, 94}},
            {ControlKind::PushButton, IDOK, u"OK", {90, 130, 140, 144}, ctl::DefaultButton},
            {ControlKind::PushButton, IDCANCEL, u"Cancel", {145, 130, 195, 144}},
        }};
    }

    explicit COrderCards(CWnd* parent = nullptr) : CDialog(Template(), parent) {}

    CString m_name = u"Ann";
    int m_copies = 100;
    // An index counted from the first radio button: 0 is Matte, 1 Gloss and 2 Linen. m_kind counts
    // the combo's entries in the same way.
    int m_paper = 0;
    int m_round = 0;
    int m_kind = 0;

    static const MessageMap& ClassMessageMap()
    {
        static const MessageMap map = MessageMapOf<COrderCards>(CDialog::ClassMessageMap())
            .Control(kName, EN_CHANGE, &COrderCards::OnChangeName)
            .Command(kRound, &COrderCards::OnRound)
            .Notify(kCopiesSpin, UDN_DELTAPOS, &COrderCards::OnDeltaCopies);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The base class runs first because it fills the controls from the members; OnRound then reads
    // the check box to set the combo's initial state.
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        OnRound();
        return true;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kName, m_name);
        DDX_Text(pDX, kCopies, m_copies);
        // Stands directly after the exchange of the same control, so that a refused value is
        // reported against the copies edit. The limits are inclusive: 500 passes and 501 does not.
        DDV_MinMaxInt(pDX, m_copies, 1, 500);
        // Takes the first button of the group; the others are found from it.
        DDX_Radio(pDX, kMatte, m_paper);
        DDX_Check(pDX, kRound, m_round);
        DDX_CBIndex(pDX, kKind, m_kind);
    }

private:
    void OnChangeName() { SetDlgItemText(kSummary, u"Cards for " + GetDlgItemText(kName)); }
    // The combo is usable only while the box is unchecked.
    void OnRound() { GetDlgItem(kKind)->EnableWindow(IsDlgButtonChecked(kRound) == 0); }
    // Steps by 50 for each unit of the spin: from 100, a delta of 1 gives 150 and -1 gives 50. An
    // edit without a number counts as 0. The range is not applied here, so 500 can step to 550,
    // which OK then refuses. A result of 1 tells the spin not to change its position itself.
    void OnDeltaCopies(NMHDR& header, LRESULT& result)
    {
        const auto& step = static_cast<NMUPDOWN&>(header);
        const int copies = GetDlgItemInt(kCopies).value_or(0) + step.iDelta * 50;
        SetDlgItemInt(kCopies, copies);
        result = 1;
    }
};

}  // namespace guitest
