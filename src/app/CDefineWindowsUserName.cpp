/*
 * Shows two folders in read-only fields and takes a user name. DoDataExchange moves all three
 * strings between members and controls, and OnChangeUserName also copies the name on each edit, so
 * m_UserName follows the field while the dialog is open.
 */
#include "app/CDefineWindowsUserName.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CDefineWindowsUserNameTemplate()
{
    // The folder fields are edit controls with ReadOnly, which lets a long path be scrolled and
    // copied but not altered.
    static const platform::DialogTemplate kCDefineWindowsUserNameTemplate{CDefineWindowsUserName::IDD, u"Define User Name", {0, 0, 289, 127}, {
        {ControlKind::Static, 0, u"Unable to locate User files in either of the following folders:", {7, 7, 282, 17}},
        {ControlKind::Edit, CDefineWindowsUserName::kFirstFolderEdit, u"", {7, 19, 282, 33}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"or in:", {7, 37, 282, 47}},
        {ControlKind::Edit, CDefineWindowsUserName::kSecondFolderEdit, u"", {7, 49, 282, 63}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"What is your actual user name for this system?", {7, 69, 282, 79}},
        {ControlKind::Static, 0, u"User name:", {7, 85, 57, 95}},
        {ControlKind::Edit, CDefineWindowsUserName::kUserNameEdit, u"", {60, 83, 282, 97}},
        {ControlKind::PushButton, IDOK, u"OK", {170, 106, 220, 120}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {232, 106, 282, 120}},
    }};
    return kCDefineWindowsUserNameTemplate;
}

}  // namespace

CDefineWindowsUserName::CDefineWindowsUserName(CWnd* parent) : CDialog(CDefineWindowsUserNameTemplate(), parent) {}

const MessageMap& CDefineWindowsUserName::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDefineWindowsUserName>(CDialog::ClassMessageMap())
        .Control(kUserNameEdit, EN_CHANGE, &CDefineWindowsUserName::OnChangeUserName);
    return map;
}

void CDefineWindowsUserName::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The caller must fill both folder members before the dialog opens, as nothing here works them
    // out.
    DDX_Text(pDX, kFirstFolderEdit, m_FirstFolder);
    DDX_Text(pDX, kSecondFolderEdit, m_SecondFolder);
    DDX_Text(pDX, kUserNameEdit, m_UserName);
}

void CDefineWindowsUserName::OnChangeUserName()
{
    // The member is written before OK is pressed, so it can hold typed text even after Cancel; the
    // caller should go by the dialog's result, not by whether the name is empty.
    m_UserName = GetDlgItemText(kUserNameEdit);
}
