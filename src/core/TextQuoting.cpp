/*
 * Puts texts into quotes for keyword statements and takes them out again. QuoteTextIfNeeded and
 * QuoteTextForFile only decide whether quotes are wanted and leave the choice of quote character,
 * the escaping and the cutting to QuoteText. UnquoteText goes the other way but undoes only
 * escapes before quote characters, so a ';' escaped in the semicolon mode keeps its '\'.
 */
#include "core/TextQuoting.h"

#include <algorithm>

namespace {

constexpr std::u16string_view kForcing = u".,;:=-*/()[]<>\"'";

bool IsTextQuotingSpace(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

bool ContainsBlank(std::u16string_view text)
{
    return text.find(u' ') != std::u16string_view::npos;
}

bool ContainsQuoteChar(std::u16string_view text)
{
    return text.find_first_of(u"'\"") != std::u16string_view::npos;
}

// A blank is not among the forcing characters, which is why QuoteTextForFile asks ContainsBlank as
// well; any character beyond ASCII forces quotes.
bool NeedsQuoting(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(),
        [](char16_t c) { return c > 0x7F || kForcing.find(c) != std::u16string_view::npos; });
}

CString QuoteText(std::u16string_view text, size_t size, bool semicolonMode)
{
    const char16_t quote = text.find(u'\'') != std::u16string_view::npos ? u'"' : u'\'';
    const bool escapeSemicolons = semicolonMode && text.find(u';') != std::u16string_view::npos;
    const size_t limit = size > 0 ? size - 1 : 0;
    CString quoted;
    if (limit == 0)
        return quoted;
    quoted += quote;
    for (const char16_t c : text) {
        const bool escaped = c == quote || (escapeSemicolons && c == u';');
        // An escape and its character are counted as one step. With size 5 (limit 4) the text a'"b
        // gives "a' and stops there, since \" would need a fifth place.
        if (quoted.size() + (escaped ? 2 : 1) > limit)
            return quoted;
        if (escaped)
            quoted += u'\\';
        quoted += c;
    }
    if (quoted.size() < limit)
        quoted += quote;
    return quoted;
}

CString QuoteTextIfNeeded(std::u16string_view text, bool checkEnds, bool quote)
{
    constexpr size_t kSize = 134;
    if (!quote)
        return CString(text.substr(0, kSize - 1));
    if (!checkEnds)
        return QuoteText(text, kSize, false);
    if (!text.empty() && (IsTextQuotingSpace(text.front()) || IsTextQuotingSpace(text.back())))
        return QuoteText(text, kSize, false);
    return CString(text.substr(0, kSize - 1));
}

CString QuoteTextForFile(std::u16string_view text)
{
    constexpr size_t kSize = 265;
    if (text.empty() || ContainsBlank(text) || NeedsQuoting(text))
        return QuoteText(text, kSize, false);
    return CString(text.substr(0, kSize - 1));
}

std::optional<UnquotedText> UnquoteText(std::u16string_view text)
{
    text = text.substr(0, 4096);
    if (text.size() < 2 || (text.front() != u'\'' && text.front() != u'"') || text.front() != text.back())
        return std::nullopt;
    UnquotedText result;
    result.inner = CString(text.substr(1, text.size() - 2));
    const std::u16string_view inner = result.inner;
    for (size_t i = 0; i < inner.size() && result.unescaped.size() < 1023; ++i) {
        // Only the '\' is passed over; the quote after it is copied on the next turn, so a\'b
        // becomes a'b. A '\' before anything else stays.
        if (inner[i] == u'\\' && i + 1 < inner.size() && (inner[i + 1] == u'\'' || inner[i + 1] == u'"'))
            continue;
        result.unescaped += inner[i];
    }
    return result;
}
