#include "data/WalkProgress.h"

#include <array>

#include "app/CMainFrame.h"
#include "app/CProgressDlg.h"
#include "core/NumberedMessages.h"
#include "data/RecordWalk.h"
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
    if (!dialog_->IsWindow())
        return;
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(static_cast<unsigned>(record))};
    dialog_->SetStatusText(FormatMessageText(textId_, args));
}

bool DialogWalkProgress::Step(int record)
{
    ShowRecord(record);
    if (CMainFrame* frame = GetMainFrame())
        frame->PumpMessages();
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

std::unique_ptr<WalkProgress> OpenWalkProgress(const RecordWalkState& state, const WalkProgressRequest& request)
{
    if (state.makeProgress)
        return state.makeProgress(request);
    return std::make_unique<DialogWalkProgress>(request);
}
