/*
 * Drives a progress window that may not exist: the dialog object is always made, its window only
 * when a UI session is current, so a run can report progress with or without a display. Each
 * update checks for the window or its bar first and otherwise does nothing.
 */
#include "pdf/run/ui/RunProgressDialog.h"

#include "app/CProgressDlg.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/UiSession.h"
#include "workspace/Workspace.h"

DialogRunProgress::DialogRunProgress(const CString& title, int range) : dialog_(std::make_unique<CProgressDlg>())
{
    dialog_->m_StepCount = range;
    if (platform::UiSession::CurrentOrNull() && dialog_->Create())
        SetTitle(title);
}

DialogRunProgress::~DialogRunProgress()
{
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}

void DialogRunProgress::SetTitle(const CString& title)
{
    if (dialog_->IsWindow())
        dialog_->SetWindowText(title);
}

void DialogRunProgress::SetRange(int range)
{
    if (CProgressCtrl* bar = dialog_->Bar())
        bar->SetRange32(0, range);
}

void DialogRunProgress::SetPosition(int position)
{
    if (dialog_->IsWindow())
        dialog_->SetPos(position);
}

void DialogRunProgress::ShowStatus(const CString& status)
{
    if (dialog_->IsWindow())
        dialog_->SetStatusText(status);
}

bool DialogRunProgress::ShowsStatus() const
{
    return dialog_->IsWindow();
}

bool DialogRunProgress::Cancelled()
{
    // A click on Cancel arrives as a message, so the queue is pumped before the flag is read.
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().PumpMessages();
    return dialog_->m_Cancel != 0;
}
