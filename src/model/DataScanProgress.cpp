/*
 * Chooses how a scan's progress is shown and words the notice after a cancelled one.
 */
#include "model/DataScanProgress.h"

#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/DataFileState.h"
#include "platform/strings/StringTable.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kCancelledByUser = 15253;

}  // namespace

std::unique_ptr<DataScanProgress> OpenScanProgress(const DataFrameState& frame)
{
    // A factory's result is returned as it stands, even when null; only the windows' result is
    // tested before the silent progress takes over.
    if (frame.makeScanProgress)
        return frame.makeScanProgress();
    if (Workspace* workspace = GetWorkspace()) {
        if (std::unique_ptr<DataScanProgress> shown = workspace->Windows().OpenScanProgress())
            return shown;
    }
    return std::make_unique<SilentScanProgress>();
}

void ReportScanCancelled()
{
    ShowOkBox(FormatMessageText(kCancelledByUser, {}), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
}
