/*
 * Builds the dialog from an in-memory template and fills it by two routes. OnInitDialog sets the
 * build line and the icon once, while the user folder and the public-user state travel from the
 * members through DoDataExchange. Both of those controls are read-only or disabled, so the dialog
 * informs and takes no input.
 */
#include "app/CAboutDlg.h"

#include <utility>

#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CStatic.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr uint32_t kAboutBuildNumberString = 230;

const platform::DialogTemplate& CAboutDlgTemplate()
{
    // The static is built on first use and outlives every dialog, so handing out a reference to it
    // is sound.
    static const platform::DialogTemplate kCAboutDlgTemplate{CAboutDlg::IDD, u"About Torvanis", {0, 0, 260, 110}, {
        {ControlKind::Picture, CAboutDlg::kIconPicture, u"", {11, 10, 32, 31}},
        {ControlKind::Static, 0, u"Torvanis, Version 2.0", {40, 10, 250, 20}},
        {ControlKind::Static, CAboutDlg::kBuildStatic, u"", {40, 22, 250, 32}},
        {ControlKind::Static, 0, u"User folder:", {11, 42, 250, 52}},
        {ControlKind::Edit, CAboutDlg::kUserFolderEdit, u"", {11, 54, 250, 68}, ctl::ReadOnly},
        {ControlKind::CheckBox, CAboutDlg::kPublicUserCheck, u"Public user", {11, 72, 150, 84}, ctl::Disabled},
        {ControlKind::PushButton, CAboutDlg::kUpdateButton, u"Internet\nSoftware Update", {11, 88, 100, 104},
         ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"Close", {200, 90, 250, 104}, ctl::DefaultButton},
    }};
    return kCAboutDlgTemplate;
}

}  // namespace

// publicUser is turned into 0 or 1 because DDX_Check exchanges an int check state.
CAboutDlg::CAboutDlg(CString userFolder, bool publicUser, CWnd* parent)
    : CDialog(CAboutDlgTemplate(), parent), m_UserFolder(std::move(userFolder)), m_PublicUser(publicUser ? 1 : 0)
{
}

bool CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(kBuildStatic, platform::Format(u"Build: %s", platform::LoadString(kAboutBuildNumberString)));
    // The icon is set only when the lookup yields a control; otherwise the dialog opens without
    // it.
    if (auto* icon = GetDlgItemAs<CStatic>(kIconPicture))
        icon->SetIcon(kProgramIcon);
    return true;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kUserFolderEdit, m_UserFolder);
    DDX_Check(pDX, kPublicUserCheck, m_PublicUser);
}
