/*
 * Translates carriage-control values to text and back. A skip and a channel share one signed
 * number, with channels stored as negatives, so -12 becomes "Channel12" and reads back as -12.
 */
#include "dataui/PCCTableTexts.h"

#include "core/NumberTexts.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

namespace {

constexpr uint32_t kChannelText = 18091;  // "Channel%u"

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

CString FormatPCCCode(uint8_t code)
{
    if (code == 0)
        return u"0";
    if (code < 32)
        return platform::Format(u"\\%u", static_cast<unsigned>(code));
    return platform::AnsiToUtf16(std::string(1, static_cast<char>(code)));
}

uint8_t CharacterFromText(std::u16string_view text)
{
    if (text.size() == 1) {
        const std::string ansi = platform::Utf16ToAnsi(text);
        return ansi.empty() ? 0 : static_cast<uint8_t>(ansi[0]);
    }
    // The cast keeps the low eight bits: "\300" gives 300 - 256 = 44.
    if (text.size() >= 2 && text[0] == u'\\')
        return static_cast<uint8_t>(TextToInt(text.substr(1)));
    return 0;
}

CString SkipText(int16_t skip)
{
    // The negation is done in int, so even -32768 has a positive counterpart.
    if (skip < 0)
        return platform::FormatRuntime(platform::LoadString(kChannelText), static_cast<unsigned>(-skip));
    return platform::Format(u"%d", static_cast<int>(skip));
}

int16_t SkipValueFromText(std::u16string_view text)
{
    // Trailing spaces would hide the digits from the backward scan below.
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    if (text.empty())
        return 0;
    if (IsDigit(text[0]))
        return static_cast<int16_t>(TextToInt(text));
    // Walks back over the digits at the end: in "Channel12" `start` goes from 9 to 7, leaving
    // "12". If it has not moved, there is no number.
    size_t start = text.size();
    while (start > 0 && IsDigit(text[start - 1]))
        --start;
    if (start == text.size())
        return 0;
    return static_cast<int16_t>(-TextToInt(text.substr(start)));
}

CString PCCRowLine(std::u16string_view code, std::u16string_view preSkip, bool print, std::u16string_view postSkip)
{
    return CString(code) + u"\t" + CString(preSkip) + u"\t" + (print ? u"true" : u"false") + u"\t"
        + CString(postSkip);
}
