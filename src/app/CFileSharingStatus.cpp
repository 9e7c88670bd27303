/*
 * Asks what to do about a file that is already open and leaves the answer in m_Behavior as 0 to 3.
 * The caller supplies the two texts to show and m_ExaminedPath, whose age decides in OnInitDialog
 * whether a transfer of ownership is offered. Each click on a choice then updates m_Behavior at
 * once.
 */
#include "app/CFileSharingStatus.h"

#include <ctime>

#include "platform/files/FileSystem.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using SharingDlg = CFileSharingStatus;

const platform::DialogTemplate& FileSharingStatusTemplate()
{
    static const platform::DialogTemplate kFileSharingStatusTemplate{SharingDlg::IDD, u"File Sharing Status", {0, 0, 260, 150}, {
        {ControlKind::Static, 0, u"A design file is opened elsewhere.  Please select appropriate action below.",
         {7, 7, 253, 25}},
        {ControlKind::Static, 0, u"Opened File:", {7, 30, 60, 40}},
        {ControlKind::Static, SharingDlg::kOpenedFileId, u"", {62, 30, 253, 40}},
        {ControlKind::Static, 0, u"Owned by:", {7, 44, 60, 54}},
        {ControlKind::Static, SharingDlg::kOwnerId, u"", {62, 44, 253, 54}},
        {ControlKind::GroupBox, 0, u"Behavior:", {7, 60, 253, 122}},
        {ControlKind::RadioButton, SharingDlg::kReadOnlyId, u"Read-Only mode", {14, 72, 200, 82}, ctl::Group},
        {ControlKind::RadioButton, SharingDlg::kAllowChangesId, u"Allow file changes", {14, 84, 200, 94}},
        {ControlKind::RadioButton, SharingDlg::kAnotherFileId, u"Choose another file", {14, 96, 200, 106}},
        {ControlKind::RadioButton, SharingDlg::kTransferId, u"Transfer ownership", {14, 108, 200, 118}, ctl::Disabled},
        {ControlKind::PushButton, IDOK, u"OK", {105, 130, 155, 144}, ctl::DefaultButton},
    }};
    return kFileSharingStatusTemplate;
}

}  // namespace

bool OwnershipTransferAllowed(int64_t created, int64_t now)
{
    // The division drops the unfinished hour: 43140 seconds (11 h 59 min) give 11 and are refused,
    // 43200 give 12 and are allowed. A creation time later than now is refused as well.
    return (now - created) / 3600 > 11;
}

CFileSharingStatus::CFileSharingStatus(CWnd* parent) : CDialog(FileSharingStatusTemplate(), parent) {}

const MessageMap& CFileSharingStatus::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CFileSharingStatus>(CDialog::ClassMessageMap())
        .CommandRange(kReadOnlyId, kTransferId, &CFileSharingStatus::OnBehavior);
    return map;
}

void CFileSharingStatus::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kOpenedFileId, m_OpenedFile);
    DDX_Text(pDX, kOwnerId, m_Owner);
    // The value is the button's place in the group that starts at kReadOnlyId, so the order of the
    // four in the template must match the meanings of m_Behavior.
    DDX_Radio(pDX, kReadOnlyId, m_Behavior);
}

bool CFileSharingStatus::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The template disables the transfer button, so it stays disabled when the file's times cannot
    // be read.
    if (const std::optional<platform::FileTimes> times = platform::GetFileTimes(m_ExaminedPath)) {
        // Without a recorded creation the last change is the best age known.
        const int64_t created = times->created.value_or(times->modified);
        if (OwnershipTransferAllowed(created, static_cast<int64_t>(std::time(nullptr))))
            GetDlgItem(kTransferId)->EnableWindow(true);
    }
    return true;
}

void CFileSharingStatus::OnBehavior(UINT id)
{
    // Choosing another file gives 1586 - 1584 = 2. The four ids must stay consecutive, for this
    // and for the range in the message map.
    m_Behavior = static_cast<int32_t>(id - kReadOnlyId);
}
