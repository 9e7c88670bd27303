/*
 * Builds a small modal dialog around one number, which data exchange moves between the edit
 * control and m_recordsToCreate. The caller sets that number and m_showCancel before running the
 * dialog, since both are used while it initialises.
 */
#include "dataui/CDataNoData.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CDataNoDataTemplate()
{
    // The spin is paired with the control listed just before it, so the records edit must stay
    // directly ahead. Cancel starts hidden, and OnInitDialog reveals it when m_showCancel is set.
    static const platform::DialogTemplate kCDataNoDataTemplate{CDataNoData::IDD, u"No-Data Parameters", {0, 0, 200, 80}, {
        {ControlKind::Static, 0, u"A No-Data mode job must define the total number of data records to generate.",
         {7, 7, 193, 27}},
        {ControlKind::Static, 0, u"&Records To Create:", {7, 35, 80, 45}},
        {ControlKind::Edit, CDataNoData::kRecordsEdit, u"", {85, 33, 135, 47}, ctl::Number},
        {ControlKind::Spin, CDataNoData::kRecordsSpin, u"", {135, 33, 145, 47}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::PushButton, IDOK, u"OK", {85, 59, 135, 73}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {143, 59, 193, 73}, ctl::Hidden},
    }};
    return kCDataNoDataTemplate;
}

}  // namespace

CDataNoData::CDataNoData(CWnd* parent) : CDialog(CDataNoDataTemplate(), parent) {}

bool CDataNoData::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_showCancel)
        GetDlgItem(IDCANCEL)->ShowWindow(SW_SHOW);
    GetDlgItem(kRecordsEdit)->SetFocus();
    return false;  // the focus stays on the number
}

void CDataNoData::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kRecordsEdit, m_recordsToCreate);
}
