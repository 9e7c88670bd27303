/*
 * Turns the delimiter a user typed into bytes and cuts one field off a delimited text. The two
 * functions keep no state, so a caller reads a whole line by passing the returned rest back in
 * until it is empty.
 */
#include "model/DelimitedTexts.h"

#include "model/TextConversion.h"
#include "model/OrvexDoc_struct.h"

namespace {

constexpr size_t kDelimiterBytes = 16;

bool IsWhiteSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

std::string DelimiterCharFromText(const OrvexDoc_struct& doc, std::u16string_view text)
{
    if (text.empty())
        return ",";
    // A lone slash or backslash is itself the delimiter.
    if ((text[0] == u'/' || text[0] == u'\\') && text.size() > 1) {
        switch (text[1]) {
        case u'F': case u'f': return "\f";
        case u'N': case u'n': return "\n";
        case u'R': case u'r': return "\r";
        case u'T': case u't': return "\t";
        default: break;
        }
        unsigned code = 0;
        size_t i = 1;
        // Stops once the code reaches 256, so a long digit run cannot overflow: "/1245" ends at
        // 1245.
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && code < 256; ++i)
            code = code * 10 + (text[i] - u'0');
        // Codes 0 and above 255 are refused, so "/300" falls through and is taken as literal text.
        if (i > 1 && code != 0 && code < 256)
            return std::string(1, static_cast<char>(code));
    }
    std::string bytes = doc.TextCodePageSwitch ? ToASCII(text) : NarrowFromWideTruncating(text);
    if (bytes.size() > kDelimiterBytes)
        bytes.resize(kDelimiterBytes);
    return bytes;
}

void SeparateDelimitedStrings(std::u16string_view text, char16_t delimiter, CString& first, CString& rest)
{
    if (text.empty())
        return;
    CString field;
    size_t i = 0;
    if (text[0] == u'"' || text[0] == u'\'') {
        const char16_t quote = text[0];
        for (i = 1; i < text.size(); ++i) {
            if (text[i] == quote) {
                // With quote ", the text "a""b",c gives the field a"b and the rest c; without a
                // closing quote the field runs to the end.
                if (i + 1 < text.size() && text[i + 1] == quote) {
                    field += quote;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            field += text[i];
        }
        if (i < text.size() && text[i] == delimiter)
            ++i;
    } else {
        const size_t end = text.find(delimiter);
        field = CString(text.substr(0, end));
        i = end == std::u16string_view::npos ? text.size() : end + 1;
    }
    while (i < text.size() && IsWhiteSpace(text[i]))
        ++i;
    // The rest is still to be read from `text` here, so `text` must not view the string held by
    // `first`.
    first = std::move(field);
    rest = CString(text.substr(i));
}
