/*
 * Shows the progress of a copy: an animation, four status lines, a bar and a Cancel button. The
 * dialog copies nothing itself; its owner fills the members, and OnInitDialog sizes the bar from
 * the item count. Cancelling only raises m_Cancel, which the owner has to poll.
 */
#include "app/CFileCopyDlg.h"

#include <algorithm>

#include "platform/ui/CAnimateCtrl.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using CopyDlg = CFileCopyDlg;

const platform::DialogTemplate& FileCopyDlgTemplate()
{
    static const platform::DialogTemplate kFileCopyDlgTemplate{CopyDlg::IDD, u"Copying...", {0, 0, 260, 96}, {
        {ControlKind::Animation, CopyDlg::kAnimationId, u"", {7, 7, 67, 40}},
        {ControlKind::Static, CopyDlg::kRightTitleId, u"", {74, 10, 253, 20}},
        {ControlKind::Static, CopyDlg::kRightValueId, u"", {74, 24, 253, 34}},
        {ControlKind::Static, CopyDlg::kFirstLineId, u"", {7, 44, 253, 54}},
        {ControlKind::Static, CopyDlg::kSecondLineId, u"", {7, 56, 253, 66}},
        {ControlKind::Progress, CopyDlg::kProgressId, u"", {7, 70, 190, 82}},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {200, 70, 253, 84}},
    }};
    return kFileCopyDlgTemplate;
}

}  // namespace

CFileCopyDlg::CFileCopyDlg() : CDialog(FileCopyDlgTemplate(), nullptr) {}

bool CFileCopyDlg::Create(CWnd* parent)
{
    return CDialog::Create(parent);
}

CProgressCtrl* CFileCopyDlg::Progress() const
{
    return GetDlgItemAs<CProgressCtrl>(kProgressId);
}

// Setting the text members alone changes nothing on screen, and OnInitDialog does not call this;
// call it after each change.
void CFileCopyDlg::ShowStatusTexts()
{
    SetDlgItemText(kFirstLineId, m_FirstLine);
    SetDlgItemText(kSecondLineId, m_SecondLine);
    SetDlgItemText(kRightTitleId, m_RightTitle);
    SetDlgItemText(kRightValueId, m_RightValue);
}

bool CFileCopyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* animation = GetDlgItemAs<CAnimateCtrl>(kAnimationId)) {
        animation->Open(kAnimationClip);
        animation->Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    }
    if (!m_Caption.empty())
        SetWindowText(m_Caption);
    // The range is never below the item count, so the whole-number step is at least 1. Three items
    // give range 10000 and step 3333, ending at 9999; 20000 items give range 20000 and step 1. A
    // count of zero sets no step, which avoids dividing by zero.
    m_ProgressRange = std::max<int32_t>(10000, m_ItemCount);
    CProgressCtrl* bar = Progress();
    bar->SetRange32(0, m_ProgressRange);
    if (m_ItemCount > 0)
        bar->SetStep(m_ProgressRange / m_ItemCount);
    if (m_NoProgress) {
        bar->ShowWindow(SW_HIDE);
        GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    }
    m_Cancel = 0;
    return true;
}

// The base handler is not called, so the dialog stays open until its owner closes it.
void CFileCopyDlg::OnCancel()
{
    m_Cancel = 1;
}

bool CFileCopyDlg::PreTranslateMessage(platform::MSG& msg)
{
    if (msg.message == WM_LBUTTONDOWN)
        m_Cancel = 1;
    return CDialog::PreTranslateMessage(msg);
}
