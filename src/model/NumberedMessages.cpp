/*
 * Sends each numbered message along one of several paths chosen by the document's mode.
 * ReportMessageV first deals with a refused file and with messages kept on a drawing thread, then
 * raises the document's highest severity and goes on to listing or interactive reporting. Listing
 * mode passes the text to the output run or writes a listing entry; interactive mode counts
 * errors, shows a box and may end the program. Counters and box state live in the document, while
 * the run state and the answers about duplicate names live in the workspace.
 */
#include "model/NumberedMessages.h"

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "workspace/RunMessageKeeper.h"
#include "model/ErrorListing.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProgramEnd.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

constexpr size_t kMessageLimit = 1535;
constexpr size_t kTitleLimit = 292;
constexpr int kErrorsBeforeAbort = 500;

// Placement notices may be muted by the user.
bool IsPlacementNotice(uint32_t id)
{
    return id == 8052 || id == 8053 || id == 8054 || id == 8055 || id == 8088;
}

bool IsDuplicateNameQuestion(uint32_t id)
{
    return id == 18027 || id == 18154;
}

void ShowPlacementNotice(OrvexDoc_struct& doc, const CString& text, const CString& title)
{
    if (doc.PlacementNoticesMuted)
        return;
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = title;
    request.icon = platform::MessageIcon::Stop;
    request.buttons = platform::ButtonsOfStyle(MB_OK);
    request.checkBoxText = CString(u"Don't tell me again");
    const auto answer = ShowProgramMessageBox(request);
    // Muting needs both an answer and a ticked box. The flag belongs to the document, so other
    // documents still show their notices.
    if (answer && answer->checked)
        doc.PlacementNoticesMuted = 1;
}

// The answer goes back through flags in the workspace, not a return value. Once Ignore All is set,
// later calls return without touching the other flags, so a caller has to look at that flag as
// well.
void AskAboutDuplicateName(Workspace& frame, const CString& text, const CString& title)
{
    if (frame.DuplicateNameIgnoreAll)
        return;
    // No question is put during an output run; the name is treated as if Cancel had been chosen.
    if (frame.OutputRunActive) {
        frame.DuplicateNameKeep = 1;
        return;
    }
    // Must differ from the Windows codes IDIGNORE and IDCANCEL used beside it, or the answers
    // could not be told apart.
    constexpr int kIgnoreAll = 100;
    const int answer = AskWithButtons(text, title, platform::MessageIcon::Stop,
        {{u"Ignore", IDIGNORE}, {u"Ignore All", kIgnoreAll}, {u"Cancel", IDCANCEL}}, IDCANCEL);
    if (answer == IDIGNORE) {
        frame.DuplicateNameIgnore = 1;
    } else if (answer == kIgnoreAll) {
        frame.DuplicateNameIgnoreAll = 1;
        frame.DuplicateNameIgnore = 1;
    } else {
        frame.DuplicateNameKeep = 1;
    }
}

void ShowMessageBoxFor(OrvexDoc_struct& doc, Workspace* frame, uint32_t id, const CString& text, const CString& title)
{
    if (!frame)
        ShowOkBox(text, title, platform::MessageIcon::Exclamation);
    else if (IsPlacementNotice(id))
        ShowPlacementNotice(doc, text, title);
    else if (IsDuplicateNameQuestion(id))
        AskAboutDuplicateName(*frame, text, title);
    else
        ShowOkBox(text, title, platform::MessageIcon::Exclamation);
}

void ReportOutputRunMessage(Workspace& frame, int severity, const CString& text)
{
    frame.ReportRunError(text);
    if (severity == SeverityFatal)
        frame.RunFailed = 1;
}

void ReportInListingMode(OrvexDoc_struct& doc, Workspace* frame, int severity, uint32_t id,
                         std::span<const platform::FormatArg> args)
{
    // Counted before the warning filter, so a warning that is not shown still uses up a number.
    ++doc.MessageNumber;
    if (severity == SeverityWarning && !GetWorkspace()->m_Preferences.ShowWarnings())
        return;
    const CString text = FormatMessageText(id, args);
    // During an output run the message ends here: no listing entry is written and nothing is
    // thrown, even for a Fatal.
    if (frame && frame->OutputRunActive) {
        ReportOutputRunMessage(*frame, severity, text);
        return;
    }
    // Written before the throw, so that the listing holds the Fatal that stopped the operation.
    WriteListingEntry(doc, frame, text, severity, id);
    if (severity == SeverityFatal && (doc.StateFlags & kDocThrowOnFatal))
        throw FatalMessageThrown{id, text};
}

void ReportInteractively(OrvexDoc_struct& doc, Workspace* frame, int severity, uint32_t id,
                         std::span<const platform::FormatArg> args)
{
    if (severity == SeverityWarning && !GetWorkspace()->m_Preferences.ShowWarnings())
        return;
    const CString text = FormatMessageText(id, args);
    // The limit below tests the count from before this message. With 501 earlier errors, the 502nd
    // is the first to pass it.
    const int previousErrors = doc.ErrorCount;
    if (severity >= SeverityError)
        ++doc.ErrorCount;
    // A message raised while a box is already open is counted but gets no box of its own. The
    // severity checks below still apply to it.
    if (!doc.MessageBoxOpen) {
        doc.MessageBoxOpen = 1;
        const CString name = SeverityName(severity);
        const std::u16string_view file = FileNamePart(doc.DocumentPath);
        CString title = platform::Format(u"%s #%d on page: '%s'", name, static_cast<int>(id), file);
        if (title.size() > kTitleLimit)
            title.resize(kTitleLimit);
        ShowMessageBoxFor(doc, frame, id, text, title);
        doc.MessageBoxOpen = 0;
    }
    // Tested after the box has closed, because the application object may have gone while it was
    // open.
    if (IsApplicationObjectGone()) {
        ExitAfterApplicationGone();
        return;
    }
    if (severity == SeverityFatal) {
        StopAfterFatal(doc, doc.HighestSeverity);
    } else if (severity == SeverityError && previousErrors > kErrorsBeforeAbort) {
        // A file read into the document is refused instead.
        if (doc.FatalRefusalDepth > 0)
            throw FatalMessageThrown{id, text};
        if (doc.ErrorListingFile) {
            ListingReturnPoint armed(doc);
            try {
                WriteToListing(doc, platform::LoadString(11046));
            } catch (const ListingWriteFailure&) {
            }
        }
        AbortAfterErrors(doc, doc.HighestSeverity);
    }
}

}  // namespace

CString SeverityName(int severity)
{
    // The three names have consecutive string numbers in the order of MessageSeverity: 4910, 4911
    // for an error, 4912.
    return platform::LoadString(4910 + static_cast<uint32_t>(severity));
}

CString FormatMessageText(uint32_t id, std::span<const platform::FormatArg> args)
{
    CString text = platform::FormatV(platform::LoadString(id), args);
    if (text.size() > kMessageLimit)
        text.resize(kMessageLimit);
    return text;
}

// The refusal comes first, so a refused file leaves the document's highest severity and counts as
// they were.
void ReportMessageV(OrvexDoc_struct& doc, int severity, uint32_t id, std::span<const platform::FormatArg> args)
{
    // A file being read is refused: nothing is shown, listed or ended.
    if (severity == SeverityFatal && doc.FatalRefusalDepth > 0)
        throw FatalMessageThrown{id, FormatMessageText(id, args)};
    Workspace* frame = GetWorkspace();
    // A sheet being drawn keeps its run's messages, counted when handed over.
    if (IsKeepingRunMessagesOnThread() && doc.InListingMode() && frame && frame->OutputRunActive &&
        KeepNumberedMessageOnThread(doc, severity, FormatMessageText(id, args)))
        return;
    if (severity > doc.HighestSeverity)
        doc.HighestSeverity = static_cast<int16_t>(severity);
    if (doc.InListingMode())
        ReportInListingMode(doc, frame, severity, id, args);
    else
        ReportInteractively(doc, frame, severity, id, args);
}

// Repeats the counting that was skipped when the message was kept. The counts change even when
// there is no workspace or the warning is filtered out.
void HandOverNumberedRunMessage(OrvexDoc_struct& doc, int severity, const CString& text)
{
    if (severity > doc.HighestSeverity)
        doc.HighestSeverity = static_cast<int16_t>(severity);
    ++doc.MessageNumber;
    Workspace* frame = GetWorkspace();
    if (frame == nullptr || (severity == SeverityWarning && !frame->m_Preferences.ShowWarnings()))
        return;
    ReportOutputRunMessage(*frame, severity, text);
}
