/*
 * Shows the progress of a long operation in a modeless dialog built from a static template.
 * Creation runs OnInitDialog, which turns m_StepCount into a bar range and a step size; afterwards
 * the operation calls StepIt or SetPos and reads m_Cancel.
 */
#include "app/CProgressDlg.h"

#include <algorithm>

#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;

const platform::DialogTemplate& CProgressDlgTemplate()
{
    static const platform::DialogTemplate kCProgressDlgTemplate{CProgressDlg::IDD, u"", {0, 0, 213, 89}, {
        {ControlKind::Static, CProgressDlg::kStatusText, u"Reading In Forms...", {7, 10, 206, 30}},
        {ControlKind::Progress, CProgressDlg::kProgressBar, u"", {7, 36, 206, 50}},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {81, 64, 131, 78}, platform::ctl::DefaultButton},
    }};
    return kCProgressDlgTemplate;
}

}  // namespace

CProgressDlg::CProgressDlg() : CDialog(CProgressDlgTemplate(), nullptr) {}

bool CProgressDlg::Create()
{
    return CDialog::Create(nullptr);
}

void CProgressDlg::SetStatusText(const CString& text)
{
    SetDlgItemText(kStatusText, text);
}

CProgressCtrl* CProgressDlg::Bar() const
{
    return GetDlgItemAs<CProgressCtrl>(kProgressBar);
}

int CProgressDlg::SetPos(int position)
{
    CProgressCtrl* bar = Bar();
    return bar ? bar->SetPos(position) : 0;
}

int CProgressDlg::StepIt()
{
    CProgressCtrl* bar = Bar();
    return bar ? bar->StepIt() : 0;
}

bool CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // At least one step, since the count is a divisor below.
    m_StepCount = std::max(m_StepCount, 1);
    CProgressCtrl* bar = Bar();
    int range = 100;
    if (m_StepCount <= 50) {
        // Integer division can stop short of the end: 30 steps of 3 reach 90 of 100.
        m_StepSize = 100 / m_StepCount;
    } else {
        // Our bar takes a 32-bit range, so counts past 65535 keep one unit a step.
        range = std::max(m_StepCount, 5000);
        // A larger range loses less to rounding: 60 steps of 83 reach 4980 of 5000.
        m_StepSize = std::max(range / m_StepCount, 1);
    }
    if (bar) {
        bar->SetRange32(0, range);
        bar->SetStep(m_StepSize);
    }
    m_Cancel = 0;
    return true;
}

void CProgressDlg::OnCancel()
{
    // The base handler is not called, so the window stays open until the operation closes it.
    m_Cancel = 1;
}

bool CProgressDlg::PreTranslateMessage(platform::MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN)
        m_Cancel = 1;
    return CDialog::PreTranslateMessage(msg);
}
