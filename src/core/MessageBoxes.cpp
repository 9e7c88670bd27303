/*
 * Shows the program's message boxes, all through ShowProgramMessageBox, which first checks that a
 * UI session exists. Without one nothing is shown, and each caller settles for a fixed outcome.
 */
#include "core/MessageBoxes.h"

#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

std::optional<platform::MessageBoxAnswer> ShowProgramMessageBox(const platform::MessageBoxRequest& request)
{
    if (!platform::UiSession::CurrentOrNull())
        return std::nullopt;
    return platform::ShowMessageBox(request);
}

void ShowOkBox(const CString& text, const CString& caption, platform::MessageIcon icon)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = platform::ButtonsOfStyle(MB_OK);
    // The answer is ignored, so without a session the message is dropped silently.
    ShowProgramMessageBox(request);
}

int AskWithButtons(const CString& text, const CString& caption, platform::MessageIcon icon,
                   std::vector<platform::MessageButton> buttons, int closed)
{
    platform::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = std::move(buttons);
    const auto answer = ShowProgramMessageBox(request);
    // `closed` stands in when there is no answer, so callers should pass the choice that does
    // least.
    return answer ? answer->button : closed;
}

bool AskYesNo(const CString& text, const CString& caption, platform::MessageIcon icon)
{
    // Only an explicit Yes gives true; a missing session counts as No.
    return AskWithButtons(text, caption, icon, {{u"Yes", IDYES}, {u"No", IDNO}}, IDNO) == IDYES;
}
