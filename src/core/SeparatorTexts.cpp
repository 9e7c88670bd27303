/*
 * Converts a field separator between its stored bytes and the text a user edits. The two
 * directions agree on control characters: a stored tab is shown as "\9", and typing "\9" or "\T"
 * stores a tab again.
 */
#include "core/SeparatorTexts.h"

#include "platform/text/Format.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kSeparatorTextsLongest = 15;

}  // namespace

CString FormatSeparatorText(std::string_view stored)
{
    if (stored.size() == 1) {
        const auto c = static_cast<unsigned char>(stored[0]);
        if (c < 0x20 || c == 0x7F)
            return platform::Format(u"\\%u", static_cast<unsigned>(c));
        if (c < 0x7F)
            return CString(1, static_cast<char16_t>(c));
    }
    return platform::Utf8ToUtf16(stored.substr(0, kSeparatorTextsLongest));
}

std::string ParseSeparatorText(std::u16string_view typed)
{
    if (typed.empty())
        return ",";
    // A lone "\" or "/" is too short for an escape and is stored as itself.
    if (typed.size() >= 2 && (typed[0] == u'\\' || typed[0] == u'/')) {
        const std::u16string_view rest = typed.substr(1);
        if (rest.size() == 1) {
            switch (rest[0]) {
            case u'T': case u't': return "\t";
            case u'N': case u'n': return "\n";
            case u'R': case u'r': return "\r";
            case u'F': case u'f': return "\f";
            default: break;
            }
        }
        bool digits = true;
        // The digits are read as a decimal code, so "\44" stores a comma. A non-digit or a code
        // above 255 ends the attempt, and "\300" is stored as typed.
        unsigned code = 0;
        for (const char16_t c : rest) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            code = code * 10 + static_cast<unsigned>(c - u'0');
            if (code > 255) {
                digits = false;
                break;
            }
        }
        if (digits)
            return std::string(1, static_cast<char>(code));
    }
    return platform::Utf16ToUtf8(typed);
}
