/*
 * Puts a No-Data button into the file-open dialog for data files. The button flips noData, sets
 * noDataChosen and ends the dialog as cancelled, so after IDCANCEL the caller has to look at
 * noDataChosen to tell this from a plain Cancel.
 */
#include "media/ui/CImportDataDlg.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

platform::DialogTemplate NoDataControls()
{
    return {CImportDataDlg::kExtraTemplate, u"", {0, 0, 200, 24}, {
        {platform::ControlKind::PushButton, CImportDataDlg::kNoData, u"No-Data...", {7, 4, 67, 18}},
    }};
}

}  // namespace

CImportDataDlg::CImportDataDlg(const CString& defaultExt, const CString& fileName, const CString& filter,
                               CWnd* parent)
    : CFileDialog(true, defaultExt, fileName,
                  OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_SHAREAWARE, filter, parent,
                  NoDataControls())
{
}

const MessageMap& CImportDataDlg::ClassMessageMap()
{
    static const MessageMap map =
        MessageMapOf<CImportDataDlg>(CFileDialog::ClassMessageMap()).Control(kNoData, BN_CLICKED,
                                                                             &CImportDataDlg::OnNoData);
    return map;
}

bool CImportDataDlg::OnInitDialog()
{
    const bool result = CFileDialog::OnInitDialog();
    if (CWnd* button = GetDlgItem(kNoData)) {
        if (hideNoData)
            button->ShowWindow(SW_HIDE);
        // A hidden button still gets its enabled state; the two settings are independent.
        button->EnableWindow(enableNoData);
    }
    return result;
}

void CImportDataDlg::OnNoData()
{
    // Flips the state the opener passed in, so pressing the button with noData already true turns
    // data back on and requires an existing file again.
    noData = !noData;
    // Without data no file need exist.
    SetFlags(noData ? GetFlags() & ~OFN_FILEMUSTEXIST : GetFlags() | OFN_FILEMUSTEXIST);
    noDataChosen = true;
    UpdateData(true);
    EndDialog(IDCANCEL);
}
