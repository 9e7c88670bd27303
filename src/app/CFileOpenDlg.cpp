/*
 * Runs the file dialog for opening and for saving, each with a template of extra controls. The
 * constructors hand that template to CFileDialog, so its content is fixed before the caller can
 * set the public members. DoModal and OnInitDialog read those members later, and the check-box
 * handlers write the user's choice back into them for the caller to read afterwards.
 */
#include "app/CFileOpenDlg.h"

#include <array>

#include "model/ProjectFolders.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr UINT kFileDialogFlags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

platform::DialogTemplate OpenExtras(int32_t kind)
{
    // Only kind 3 gets an extra control. It starts hidden because m_HideUseExisting cannot be set
    // before construction ends; OnInitDialog decides whether it appears.
    if (kind != 3)
        return {};
    return {CFileOpenDlg::kExtrasId, u"", {0, 0, 200, 20}, {
        {ControlKind::CheckBox, CFileOpenDlg::kUseExistingId, u"&Use Existing Data Settings", {7, 4, 193, 14},
         ctl::Hidden},
    }};
}

const platform::DialogTemplate& SaveAsExtras()
{
    static const platform::DialogTemplate kSaveAsExtras{CFileSaveAsDlg::kExtrasId, u"", {0, 0, 260, 70}, {
        {ControlKind::CheckBox, 1540, u"&Create Form", {7, 4, 90, 14}, ctl::Hidden},
        {ControlKind::Static, 1541, u"&Form Id:", {96, 4, 130, 14}, ctl::Hidden},
        {ControlKind::Edit, 1542, u"", {132, 2, 190, 16}, ctl::Hidden},
        {ControlKind::CheckBox, 1543, u"Send to Printer", {7, 18, 90, 28}, ctl::Hidden},
        {ControlKind::CheckBox, 1544, u"&Disable Color", {96, 18, 190, 28}, ctl::Hidden},
        {ControlKind::CheckBox, 1545, u"S&hrink Form to Fit Page", {7, 32, 120, 42}, ctl::Hidden},
        {ControlKind::CheckBox, 1546, u"Inc&lude Resources", {126, 32, 220, 42}, ctl::Hidden},
        {ControlKind::CheckBox, 1547, u"&Embed Resources", {7, 46, 90, 56}, ctl::Hidden},
        {ControlKind::CheckBox, CFileSaveAsDlg::kArchiveId, u"Archive resources", {96, 46, 220, 56}},
    }};
    return kSaveAsExtras;
}

struct OpenTitleRow {
    int32_t kind;
    const char16_t* withFile;
    const char16_t* without;
};

constexpr std::array<OpenTitleRow, 5> kOpenTitles{{
    {0, u"Choose Form File [%s]", u"Choose Form File"},
    {2, u"Choose Image File [%s]", u"Choose Image File"},
    {3, u"Choose Data File [%s]", u"Choose Data File"},
    {7, u"Choose Output File [%s]", u"Choose Output File"},
    {10, u"Choose Text File [%s]", u"Choose Text File"},
}};

}  // namespace

CFileOpenDlg::CFileOpenDlg(int32_t kind, const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(true, u"*", fileName, kFileDialogFlags, filter, parent, OpenExtras(kind)),
      m_InitialFileName(fileName),
      m_Kind(kind)
{
}

const MessageMap& CFileOpenDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFileOpenDlg>(CFileDialog::ClassMessageMap())
        .Command(kUseExistingId, &CFileOpenDlg::OnUseExistingSettings);
    return map;
}

int CFileOpenDlg::DoModal()
{
    // The flags must change before the base class runs the dialog, so m_SkipNameCheck has to be
    // set between construction and DoModal. The overwrite prompt stays on.
    if (m_SkipNameCheck)
        SetFlags(GetFlags() & ~(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));
    return CFileDialog::DoModal();
}

bool CFileOpenDlg::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    // A missing folder is reported; the user may still choose elsewhere.
    CheckFolderOfPathExists(m_InitialFileName);
    for (const OpenTitleRow& row : kOpenTitles) {
        if (row.kind != m_Kind)
            continue;
        // The name comes from m_CurrentFileName, not from the constructor's file name. For kind 2
        // and a current file logo.png the title is "Choose Image File [logo.png]".
        const CString name = platform::PathFileName(m_CurrentFileName);
        SetTitle(name.empty() ? CString(row.without) : platform::FormatRuntime(row.withFile, name));
    }
    // The test for kind 3 must match OpenExtras, which creates the box for no other kind. The tick
    // is set from the member here because the handler only flips the member.
    if (m_Kind == 3 && !m_HideUseExisting) {
        auto* box = GetDlgItemAs<CButton>(kUseExistingId);
        box->ShowWindow(SW_SHOW);
        box->SetCheck(m_UseExistingSettings ? 1 : 0);
    }
    return true;
}

void CFileOpenDlg::OnUseExistingSettings()
{
    m_UseExistingSettings = m_UseExistingSettings ? 0 : 1;
}

CFileSaveAsDlg::CFileSaveAsDlg(const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(false, u"HVJ", fileName, kFileDialogFlags, filter, parent, SaveAsExtras())
{
}

const MessageMap& CFileSaveAsDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFileSaveAsDlg>(CFileDialog::ClassMessageMap())
        .Command(kArchiveId, &CFileSaveAsDlg::OnArchiveResources);
    return map;
}

void CFileSaveAsDlg::OnArchiveResources()
{
    // The flag is flipped without reading the box, so it must still be 0, like the unticked box,
    // when the dialog opens.
    m_ArchiveResources = m_ArchiveResources ? 0 : 1;
}
