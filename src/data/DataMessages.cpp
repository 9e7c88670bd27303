/*
 * Sends a data message to the thread's innermost HeldDataReports if one lives, else to the
 * workspace's error list during an output run, else to an error box; a run note is dropped instead
 * of boxed. Questions pass by the error list and are asked in a box unless held.
 */
#include "data/DataMessages.h"

#include "workspace/Workspace.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/DataFileState.h"
#include "platform/ui/Messages.h"

#include <utility>

namespace {

thread_local HeldDataReports* heldDataReports = nullptr;

}  // namespace

// Holders nest through the thread's pointer, so they must be destroyed in reverse order of
// creation and on the thread that made them.
HeldDataReports::HeldDataReports() : outer_(std::exchange(heldDataReports, this)) {}

HeldDataReports::~HeldDataReports() { heldDataReports = outer_; }

bool HeldDataReports::Hold()
{
    if (heldDataReports == nullptr)
        return false;
    // Just the innermost holder counts the message; outer ones are not told.
    ++heldDataReports->count_;
    return true;
}

bool DataOutputRunActive(const DataFrameState& frame)
{
    const Workspace* mainFrame = GetWorkspace();
    return frame.outputRunActive || (mainFrame && mainFrame->OutputRunActive);
}

void ReportDataMessageV(const DataFrameState& frame, uint32_t id, std::span<const platform::FormatArg> args)
{
    if (HeldDataReports::Hold())
        return;
    const CString text = FormatMessageText(id, args);
    Workspace* mainFrame = GetWorkspace();
    // A run flagged by the frame alone, with no workspace, has no list to write to, so the message
    // goes on to the box.
    if (DataOutputRunActive(frame) && mainFrame) {
        mainFrame->ReportRunError(text);
        return;
    }
    ShowOkBox(text, CString(u"Torvanis"), platform::MessageIcon::Stop);
}

void ReportDataRunNote(const DataFrameState& frame, const CString& text)
{
    if (HeldDataReports::Hold())
        return;
    if (Workspace* mainFrame = GetWorkspace(); DataOutputRunActive(frame) && mainFrame)
        mainFrame->ReportRunError(text);
}

void ReportDataRunNote(const DataFrameState& frame, const CString& text, int record)
{
    if (HeldDataReports::Hold())
        return;
    Workspace* mainFrame = GetWorkspace();
    if (!DataOutputRunActive(frame) || !mainFrame)
        return;
    // The run's reporter names the record the run stands on.
    const int standing = std::exchange(mainFrame->m_DataRun.currentRecord, record);
    mainFrame->ReportRunError(text);
    mainFrame->m_DataRun.currentRecord = standing;
}

bool AskDataQuestionV(uint32_t id, std::span<const platform::FormatArg> args)
{
    if (HeldDataReports::Hold())
        return false;
    const CString text = FormatMessageText(id, args);
    return AskWithButtons(text, CString(u"Torvanis"), platform::MessageIcon::Exclamation,
                          {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO) == IDYES;
}
