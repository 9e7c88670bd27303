/*
 * Runs a small modal dialog that asks for a repeat count and hands it back as an optional integer.
 * The text travels through m_repeatText: AskDataRepeat fills it before DoModal, OnInitDialog
 * copies it into the edit, edit changes copy it back, and OnOK ends the dialog with IDOK only once
 * the text passes as numeric. The conversion to a number follows after the dialog has closed.
 */
#include "dataui/CDefineDataRepeat.h"

#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using RepeatDialog = CDefineDataRepeat;

constexpr int32_t kRepeatSpinMaximum = 32767;

const platform::DialogTemplate& CDefineDataRepeatTemplate()
{
    // Built on the first call and kept for the life of the program, so the reference handed to
    // CDialog stays valid.
    static const platform::DialogTemplate kCDefineDataRepeatTemplate{RepeatDialog::IDD, u"Defining Data Repeat", {0, 0, 210, 80}, {
        {ControlKind::Static, 0,
         u"A project defined with Multiple-Up can repeat the usage of each data record by the amount specified here.",
         {7, 7, 203, 27}},
        {ControlKind::Static, 0, u"&Repeat data record:", {7, 35, 85, 45}},
        {ControlKind::Edit, RepeatDialog::kRepeatEdit, u"", {90, 33, 140, 47}},
        {ControlKind::Spin, RepeatDialog::kRepeatSpin, u"", {140, 33, 150, 47}, ctl::AutoBuddy},
        {ControlKind::PushButton, IDOK, u"Close", {153, 59, 203, 73}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {0, 0, 0, 0}, ctl::Hidden},
    }};
    return kCDefineDataRepeatTemplate;
}

}  // namespace

CDefineDataRepeat::CDefineDataRepeat(CWnd* parent) : CDialog(CDefineDataRepeatTemplate(), parent) {}

const MessageMap& CDefineDataRepeat::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<RepeatDialog>(CDialog::ClassMessageMap())
                                      .Control(kRepeatEdit, EN_CHANGE, &RepeatDialog::OnChangeRepeat)
                                      .Notify(kRepeatSpin, UDN_DELTAPOS, &RepeatDialog::OnSpinRepeat);
    return map;
}

bool CDefineDataRepeat::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kRepeatEdit, m_repeatText);
    return true;
}

void CDefineDataRepeat::OnChangeRepeat() { m_repeatText = GetDlgItemText(kRepeatEdit); }

void CDefineDataRepeat::OnSpinRepeat(NMHDR& header, LRESULT& result)
{
    const auto& updown = static_cast<const NMUPDOWN&>(header);
    if (CWnd* edit = GetDlgItem(kRepeatEdit))
        StepSpinEditValue(*edit, updown.iDelta, 0, 0, kRepeatSpinMaximum);
    // A nonzero result makes the up-down control refuse its own position change, as the edit has
    // already been stepped here.
    result = 1;
}

void CDefineDataRepeat::OnOK()
{
    m_repeatText = GetDlgItemText(kRepeatEdit);
    if (!IsNumericText(m_repeatText, true)) {
        MessageBox(platform::FormatRuntime(platform::LoadString(11047), m_repeatText), CString(),
                   MB_OK | MB_ICONEXCLAMATION);
        // Leaving without EndDialog keeps the dialog open with the rejected text for correction.
        return;
    }
    EndDialog(IDOK);
}

std::optional<int> AskDataRepeat(const CString& initial)
{
    CDefineDataRepeat dialog;
    dialog.m_repeatText = initial;
    // An empty result keeps a cancelled dialog distinct from an entered 0.
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return TextToInt(dialog.m_repeatText);
}
