/*
 * Builds the message for a rejected number text and sends it to one of two places. Each public
 * function picks a string number and passes the text to ReportNumberText. That helper checks the
 * quiet preference first, then gives the formatted message to an active output run, or otherwise
 * shows it in a box.
 */
#include "core/NumberReports.h"

#include <cstdint>

#include "workspace/Workspace.h"
#include "workspace/Preferences.h"
#include "core/MessageBoxes.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

void ReportNumberText(uint32_t id, std::u16string_view text)
{
    if (GetWorkspace()->m_Preferences.QuietNumbers())
        return;
    const CString message = platform::FormatRuntime(platform::LoadString(id), text);
    Workspace* frame = GetWorkspace();
    if (frame && frame->OutputRunActive)
        frame->ReportRunError(message);
    else
        ShowOkBox(message, u"", platform::MessageIcon::Stop);
}

}  // namespace

void ReportInvalidNumber(std::u16string_view text)
{
    const Workspace* frame = GetWorkspace();
    if ((frame && frame->NumberReportsSuppressed) || text.empty() || text == u"-")
        return;
    ReportNumberText(11047, text);
}

// An empty text or "-" is reported here too; the frame's suppression flag is not consulted.
void ReportNumberMustBeNonNegative(std::u16string_view text)
{
    ReportNumberText(11073, text);
}

void ReportNumberMustBePositive(std::u16string_view text)
{
    ReportNumberText(11072, text);
}
