/*
 * Turns each error text into log lines, drops those the log already holds, and counts and appends
 * the rest in the workspace. A drawing error first parks its own place in drawingPlace_, then goes
 * out through the workspace, to be stamped with that place in ReportRunError. The log and the
 * count belong to the workspace; the reporter keeps only the index over the log and the parked
 * place.
 */
#include "pdf/run/RunErrorReporter.h"

#include "core/MessageBoxes.h"
#include "core/StringArraySearches.h"
#include "model/NumberedMessages.h"
#include "pdf/run/RunStop.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/RunMessageKeeper.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kStopRunQuestion = 15347;

void CutTrailingWhiteSpace(CString& line)
{
    const size_t end = line.find_last_not_of(u" \t\v\f");
    // The end is the last character to keep, so the cut starts one past it; a line of white space
    // only is emptied.
    line.erase(end == CString::npos ? 0 : end + 1);
}

}  // namespace

CStringArray RunErrorLines(const CString& text, const CString& prefix)
{
    CStringArray lines;
    // The prefix waits in the buffer until a line has content, so breaks at the start of the text
    // do not lose it. With prefix "P " the text "a \r\n\r\nb" gives "P a" and a tab with "b": the
    // first CR closes the line, and the three breaks after it find no content.
    CString buffer = prefix;
    bool hasContent = false;
    for (const char16_t c : text) {
        if (c != u'\r' && c != u'\n') {
            buffer += c;
            hasContent = true;
            continue;
        }
        if (!hasContent)
            continue;
        CutTrailingWhiteSpace(buffer);
        lines.push_back(buffer);
        buffer = u"\t";
        hasContent = false;
    }
    if (hasContent) {
        CutTrailingWhiteSpace(buffer);
        lines.push_back(buffer);
    }
    return lines;
}

bool IsLoggedRunError(const CStringArray& log, const CStringArray& lines)
{
    if (lines.empty())
        return true;
    const int found = FindStringInArray(log, lines[0]);
    if (found < 0)
        return false;
    const auto first = static_cast<size_t>(found);
    for (size_t i = 1; i < lines.size(); ++i)
        if (first + i >= log.size() || log[first + i] != lines[i])
            return false;
    return true;
}

RunErrorReporter::RunErrorReporter(Workspace& workspace)
    : workspace_(workspace), previous_(workspace.GetRunErrorSink())
{
    // The sink to restore was read in the initializer list, before this call replaces it.
    // Reporters on one workspace must therefore end in the reverse order of their making.
    workspace_.SetRunErrorSink(this);
}

RunErrorReporter::~RunErrorReporter() { workspace_.SetRunErrorSink(previous_); }

CString RunErrorReporter::LinePrefix(const RunErrorPlace& place) const
{
    if (workspace_.RunNoPrefix)
        return {};
    // Records count from 0 inside and from 1 in the log: record 0 prints as "Data#:1". The page is
    // printed as it stands.
    const uint32_t record = static_cast<uint32_t>(place.record + 1);
    return platform::Format(u"Page#:%u Data#:%u  ", place.page, record);
}

bool RunErrorReporter::UserStopsRun(const CString& text) const
{
    if (!workspace_.RunAskOnError)
        return false;
    const CString question = text + platform::LoadString(kStopRunQuestion);
    const int answer = AskWithButtons(question, CString(), platform::MessageIcon::Question,
                                      platform::ButtonsOfStyle(MB_YESNO), IDNO);
    return answer == IDYES;
}

// The count is of the errors listed: one the log holds already for this
// page and record (raised again by another pass over the same up) is
// neither counted nor asked about again, and a text of no line is none.
void RunErrorReporter::ReportRunError(const CString& text)
{
    const RunErrorPlace place =
        drawingPlace_.value_or(RunErrorPlace{workspace_.RunPageNumber, workspace_.m_DataRun.currentRecord});
    const CStringArray lines = RunErrorLines(text, LinePrefix(place));
    CStringArray& log = workspace_.RunErrorLog();
    if (lines.empty() || logged_.IsLogged(log, lines))
        return;
    // Asked before anything is stored: a Yes leaves by the throw, with this error neither counted
    // nor logged.
    if (UserStopsRun(text))
        throw RunStop{-1};
    workspace_.SetRunErrorCount(workspace_.RunErrorCount() + 1);
    // The index is not told of these lines; its next lookup reads them in from the log.
    log.insert(log.end(), lines.begin(), lines.end());
}

void RunErrorReporter::ReportDrawingError(const DrawingError& error)
{
    drawingPlace_ = error.place;
    // Forgotten again even when the user stops the run on it.
    struct Forget {
        std::optional<RunErrorPlace>& place;
        ~Forget() { place.reset(); }
    } const forget{drawingPlace_};
    // Handed over now: no sheet's keeper takes it back.
    const KeepingRunMessages handedOver(nullptr);
    if (error.numberedOn != nullptr)
        HandOverNumberedRunMessage(*error.numberedOn, error.severity, error.text);
    else
        workspace_.ReportRunError(error.text);
}

int RunErrorReporter::RunErrorCount() const { return workspace_.RunErrorCount(); }
