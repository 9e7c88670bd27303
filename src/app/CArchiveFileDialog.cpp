/*
 * Adds one check box to the save dialog and one to the open dialog by passing a small extra
 * template to CFileDialog. In both classes OnInitDialog ticks the box from an int member, and each
 * click then flips that member. The caller can set the member beforehand and read it once the
 * dialog has closed, without needing the control.
 */
#include "app/CArchiveFileDialog.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;

platform::DialogTemplate ArchiveSaveControls()
{
    return {CArchiveFileDialog::kExtraTemplate, u"", {0, 0, 200, 18}, {
        {ControlKind::CheckBox, CArchiveFileDialog::kIncludePdf, u"Include PDF output", {7, 3, 150, 15}},
    }};
}

platform::DialogTemplate ArchiveOpenControls()
{
    return {COpenArchiveDlg::kExtraTemplate, u"", {0, 0, 200, 18}, {
        {ControlKind::CheckBox, COpenArchiveDlg::kOpenJob, u"&Open job after restore", {7, 3, 150, 15}},
    }};
}

}  // namespace

CArchiveFileDialog::CArchiveFileDialog(const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(false, u"zip", fileName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, parent,
                  ArchiveSaveControls())
{
}

const MessageMap& CArchiveFileDialog::ClassMessageMap()
{
    // Chaining to the base map keeps the file dialog's own handlers working beside the check box.
    static const MessageMap map = MessageMapOf<CArchiveFileDialog>(CFileDialog::ClassMessageMap())
                                      .Control(kIncludePdf, BN_CLICKED, &CArchiveFileDialog::OnIncludePdf);
    return map;
}

bool CArchiveFileDialog::OnInitDialog()
{
    // The base call comes first so that the controls exist before the box is ticked.
    const bool result = CFileDialog::OnInitDialog();
    CheckDlgButton(kIncludePdf, m_IncludePDF ? 1 : 0);
    return result;
}

void CArchiveFileDialog::OnIncludePdf()
{
    // The box is not read back: the flip matches the screen only because OnInitDialog showed this
    // same value first.
    m_IncludePDF = m_IncludePDF ? 0 : 1;
}

COpenArchiveDlg::COpenArchiveDlg(const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(true, u"ZIP", fileName, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter,
                  parent, ArchiveOpenControls())
{
}

const MessageMap& COpenArchiveDlg::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<COpenArchiveDlg>(CFileDialog::ClassMessageMap())
                                      .Control(kOpenJob, BN_CLICKED, &COpenArchiveDlg::OnOpenJob);
    return map;
}

bool COpenArchiveDlg::OnInitDialog()
{
    const bool result = CFileDialog::OnInitDialog();
    CheckDlgButton(kOpenJob, m_OpenJob ? 1 : 0);
    return result;
}

void COpenArchiveDlg::OnOpenJob()
{
    // m_OpenJob starts at 1, so the first click turns it to 0 and a second restores it.
    m_OpenJob = m_OpenJob ? 0 : 1;
}
