/*
 * Builds the question from a string resource and the file name and asks it through AskWithButtons.
 */
#include "core/FileNotFoundQuestion.h"

#include "core/MessageBoxes.h"
#include "platform/text/Format.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/Messages.h"

int AskFileNotFoundContinue(std::u16string_view name, CString& text)
{
    text = platform::FormatRuntime(platform::LoadString(61263), name);
    // The last argument makes IDNO the result without a UI session as well; `text` is filled even
    // then.
    return AskWithButtons(text, u"Question", platform::MessageIcon::Question,
                          {{u"Yes", IDYES}, {u"No", IDNO}, {u"Yes to All", kFileNotFoundYesToAll}}, IDNO);
}
