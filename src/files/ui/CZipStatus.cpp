/*
 * Keeps a progress window in step with values that may arrive before it exists. The setters store
 * the title and the file name's visibility and touch controls once there is a window; OnInitDialog
 * then applies what was stored, so CreateZipStatusWindow fills those fields first. Cancelled pumps
 * waiting messages before it reads the flag, so a loop that polls it lets a click on Cancel
 * arrive.
 */
#include "files/ui/CZipStatus.h"

#include "platform/text/StringCompare.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& ZipStatusTemplate()
{
    static const platform::DialogTemplate kZipStatusTemplate{CZipStatus::IDD, u"", {0, 0, 240, 86}, {
        {ControlKind::Static, CZipStatus::kTitleText, u"", {7, 7, 233, 17}},
        {ControlKind::Static, CZipStatus::kFileNameLabel, u"File Name:", {7, 22, 50, 32}},
        {ControlKind::Edit, CZipStatus::kFileName, u"", {52, 20, 233, 32}, platform::ctl::ReadOnly},
        {ControlKind::Progress, CZipStatus::kProgressBar, u"", {7, 40, 233, 52}},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {95, 62, 145, 76}, platform::ctl::DefaultButton},
    }};
    return kZipStatusTemplate;
}

constexpr int kZipStatusRange = 100;

}  // namespace

CZipStatus::CZipStatus(CWnd* parent) : CDialog(ZipStatusTemplate(), parent) {}

CZipStatus::~CZipStatus()
{
    // Done here, while the CZipStatus part still exists, so messages sent during destruction reach
    // a whole object.
    if (IsWindow())
        DestroyWindow();
}

bool CZipStatus::CreateZipStatusWindow()
{
    return Create(nullptr);
}

CProgressCtrl* CZipStatus::Bar() const
{
    return GetDlgItemAs<CProgressCtrl>(kProgressBar);
}

void CZipStatus::SetTitle(const CString& title)
{
    m_Title = title;
    if (IsWindow())
        SetDlgItemText(kTitleText, title);
}

void CZipStatus::SetShowFileName(bool show)
{
    m_ShowFileName = show;
    if (!IsWindow())
        return;
    for (const UINT id : {kFileNameLabel, kFileName})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CZipStatus::ShowZipStatusFileName(const CString& name)
{
    m_FileName = name;
    // A hidden name is stored but not noted as shown, so it can still be written later. Case alone
    // is no change: "a.txt" after "A.TXT" leaves the field as it is.
    if (!m_ShowFileName || platform::EqualsNoCase(m_FileName, m_LastFileName))
        return;
    m_LastFileName = m_FileName;
    if (IsWindow())
        SetDlgItemText(kFileName, m_FileName);
}

void CZipStatus::SetPosition(int position)
{
    if (CProgressCtrl* bar = Bar())
        bar->SetPos(position);
}

bool CZipStatus::Cancelled()
{
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().PumpMessages();
    return m_Cancel;
}

bool CZipStatus::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CProgressCtrl* bar = Bar()) {
        bar->SetRange32(0, kZipStatusRange);
        // A count below 1 is taken as 1 to avoid dividing by zero; 4 steps move the bar by 25
        // each, 3 by 33.
        bar->SetStep(kZipStatusRange / (m_StepCount < 1 ? 1 : m_StepCount));
    }
    SetShowFileName(m_ShowFileName);
    SetDlgItemText(kTitleText, m_Title);
    m_Cancel = false;
    return true;
}

void CZipStatus::OnCancel()
{
    m_Cancel = true;
}

std::unique_ptr<CZipStatus> CreateZipStatusWindow(const CString& title, bool showFileName, CWnd* parent)
{
    if (!platform::UiSession::CurrentOrNull())
        return nullptr;
    auto status = std::make_unique<CZipStatus>(parent);
    status->m_ShowFileName = showFileName;
    status->m_Title = title;
    // A window that cannot be created gives null too, so callers need only one check.
    if (!status->CreateZipStatusWindow())
        return nullptr;
    return status;
}
