/*
 * Converts a record-break character to editable text and back, so that code 10 shows as "\10".
 */
#include "dataui/LineModeBreakTexts.h"

#include "data/DelimiterText.h"
#include "platform/text/Format.h"

namespace {
constexpr uint8_t kLineBreakFormFeed = 12;
}  // namespace

CString LineBreakCharText(uint8_t breakChar)
{
    // Space (32) counts as printable here, while 127 is written as a number.
    if (breakChar >= 32 && breakChar < 127)
        return CString(1, static_cast<char16_t>(breakChar));
    return platform::Format(u"\\%u", static_cast<unsigned>(breakChar));
}

uint8_t LineBreakCharFromText(std::u16string_view text)
{
    if (text.empty())
        return kLineBreakFormFeed;
    return ParseDelimiterText(text).value_or(0);
}
