/*
 * Shows a data scan's progress in a CProgressDlg, pumping messages at each step so that Cancel can
 * be noticed and returned to the scan.
 */
#include "data/ui/ScanProgressDialog.h"

#include "workspace/Workspace.h"
#include "app/CProgressDlg.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/UiSession.h"

namespace {

constexpr uint32_t kIndexingText = 18190;

}  // namespace

DialogScanProgress::DialogScanProgress() : dialog_(std::make_unique<CProgressDlg>())
{
    dialog_->m_StepCount = 100;
    if (platform::UiSession::CurrentOrNull() && dialog_->Create())
        dialog_->SetStatusText(platform::LoadString(kIndexingText));
}

DialogScanProgress::~DialogScanProgress()
{
    // Without a UI session no window was created, and after Finish it is already gone, so the
    // window is tested first.
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}

bool DialogScanProgress::Step(int percent)
{
    dialog_->SetPos(percent);
    if (Workspace* workspace = GetWorkspace())
        workspace->Windows().PumpMessages();
    return dialog_->m_Cancel != 0;
}

void DialogScanProgress::Finish()
{
    dialog_->SetPos(100);
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}
