/*
 * Shows a walk over records in a progress dialog and tells the walk when to stop. Each step writes
 * the record number into the status text, pumps messages so that a press of Cancel can arrive, and
 * then returns the cancel flag. The bar moves separately from the text.
 */
#include "data/ui/WalkProgressDialog.h"

#include <array>

#include "workspace/Workspace.h"
#include "app/CProgressDlg.h"
#include "model/NumberedMessages.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/UiSession.h"

DialogWalkProgress::DialogWalkProgress(const WalkProgressRequest& request)
    : dialog_(std::make_unique<CProgressDlg>()), textId_(request.textId)
{
    dialog_->m_StepCount = request.steps;
    if (platform::UiSession::CurrentOrNull() && dialog_->Create())
        ShowRecord(request.record);
}

DialogWalkProgress::~DialogWalkProgress()
{
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}

void DialogWalkProgress::ShowRecord(int record)
{
    // The window is missing when there was no user interface session or its creation failed; the
    // text is then skipped.
    if (!dialog_->IsWindow())
        return;
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(static_cast<unsigned>(record))};
    dialog_->SetStatusText(FormatMessageText(textId_, args));
}

bool DialogWalkProgress::Step(int record)
{
    ShowRecord(record);
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().PumpMessages();
    return dialog_->m_Cancel != 0;
}

void DialogWalkProgress::StepBar() { dialog_->StepIt(); }

void DialogWalkProgress::Restart() { dialog_->SetPos(0); }

void DialogWalkProgress::Finish(bool cancelled)
{
    if (!cancelled) {
        if (CProgressCtrl* bar = dialog_->Bar())
            bar->SetPos(bar->GetRange().second);
    }
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}
