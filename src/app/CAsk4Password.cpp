/*
 * Asks for one password under a prompt supplied by the caller. DoDataExchange carries the prompt
 * and the password between members and controls, while two handlers react as the user works: one
 * switches the masking, the other enables OK according to the text. The template's "Edit" box and
 * new-password row are created hidden and no code here shows them.
 */
#include "app/CAsk4Password.h"

#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using PasswordDlg = CAsk4Password;

const platform::DialogTemplate& Ask4PasswordTemplate()
{
    static const platform::DialogTemplate kAsk4PasswordTemplate{PasswordDlg::IDD, u"Verify Password", {0, 0, 230, 100}, {
        {ControlKind::Static, PasswordDlg::kPromptId, u"", {7, 7, 223, 27}},
        {ControlKind::CheckBox, PasswordDlg::kEditBoxId, u"Edit", {7, 30, 60, 40}, ctl::Hidden},
        {ControlKind::Static, 0, u"&Password:", {7, 46, 60, 56}},
        {ControlKind::Edit, PasswordDlg::kPasswordId, u"", {62, 44, 170, 58}, ctl::Password},
        {ControlKind::CheckBox, PasswordDlg::kShowId, u"Show", {176, 46, 223, 56}},
        {ControlKind::Static, PasswordDlg::kNewPasswordLabelId, u"New Password:", {7, 62, 60, 72}, ctl::Hidden},
        {ControlKind::Edit, PasswordDlg::kNewPasswordId, u"", {62, 60, 170, 74}, ctl::Password | ctl::Hidden},
        {ControlKind::CheckBox, PasswordDlg::kNewShowId, u"Show", {176, 62, 223, 72}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {62, 80, 112, 94}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {120, 80, 170, 94}},
    }};
    return kAsk4PasswordTemplate;
}

}  // namespace

CAsk4Password::CAsk4Password(CWnd* /*parent*/) : CDialog(Ask4PasswordTemplate(), nullptr) {}

const MessageMap& CAsk4Password::ClassMessageMap()
{
    // The tick box is a command, while the password field is watched through EN_CHANGE, which
    // arrives after the text has been updated.
    static const MessageMap map = MessageMapOf<CAsk4Password>(CDialog::ClassMessageMap())
        .Command(kShowId, &CAsk4Password::OnShow)
        .Control(kPasswordId, EN_CHANGE, &CAsk4Password::OnChangePassword);
    return map;
}

void CAsk4Password::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kPromptId, m_Prompt);
    DDX_Text(pDX, kPasswordId, m_Password);
}

bool CAsk4Password::OnInitDialog()
{
    CDialog::OnInitDialog();
    // OK starts disabled; from here on OnChangePassword decides its state.
    GetDlgItem(IDOK)->EnableWindow(false);
    GotoDlgCtrl(GetDlgItem(kPasswordId));
    // False tells the dialog code that the focus has been set here; true would move it to the
    // default control and undo GotoDlgCtrl.
    return false;
}

void CAsk4Password::OnShow()
{
    m_ShowFirst = m_ShowFirst ? 0 : 1;
    CWnd* edit = GetDlgItem(kPasswordId);
    const uint32_t options = edit->GetOptions();
    // Only the Password bit is cleared or set, so the field's other options survive the switch.
    edit->SetOptions(m_ShowFirst ? options & ~ctl::Password : options | ctl::Password);
    // Text already typed has to be drawn again, as changing the option affects how it looks and
    // not what it holds.
    edit->InvalidateRect(nullptr);
}

void CAsk4Password::OnChangePassword()
{
    GetDlgItem(IDOK)->EnableWindow(!GetDlgItemText(kPasswordId).empty());
}
