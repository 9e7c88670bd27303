/*
 * Shows how far a long scan has come, in a dialog unless the frame supplies its own factory, and
 * tells the user when it was cancelled. Step moves the bar first, then lets the main frame pump
 * messages so that a click on Cancel can arrive, and only then reads the cancel flag.
 */
#include "data/DataScanProgress.h"

#include "app/CMainFrame.h"
#include "app/CProgressDlg.h"
#include "core/MessageBoxes.h"
#include "core/NumberedMessages.h"
#include "data/DataFileState.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/UiSession.h"

namespace {

constexpr uint32_t kIndexingText = 18190;
constexpr uint32_t kCancelledByUser = 15253;

}  // namespace

DialogScanProgress::DialogScanProgress() : dialog_(std::make_unique<CProgressDlg>())
{
    dialog_->m_StepCount = 100;
    if (platform::UiSession::CurrentOrNull() && dialog_->Create())
        dialog_->SetStatusText(platform::LoadString(kIndexingText));
}

DialogScanProgress::~DialogScanProgress()
{
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}

bool DialogScanProgress::Step(int percent)
{
    dialog_->SetPos(percent);
    if (CMainFrame* frame = GetMainFrame())
        frame->PumpMessages();
    return dialog_->m_Cancel != 0;
}

void DialogScanProgress::Finish()
{
    dialog_->SetPos(100);
    // The destructor makes the same window test, so a dialog closed here is not destroyed twice.
    if (dialog_->IsWindow())
        dialog_->DestroyWindow();
}

std::unique_ptr<DataScanProgress> OpenScanProgress(const DataFrameState& frame)
{
    if (frame.makeScanProgress)
        return frame.makeScanProgress();
    return std::make_unique<DialogScanProgress>();
}

void ReportScanCancelled()
{
    ShowOkBox(FormatMessageText(kCancelledByUser, {}), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
}
