/*
 * Puts free texts into quotes and takes them out again under one backslash rule. QuotedJobText
 * does the escaping; QuoteJobText and QuoteJobStatementValue cut the text to its limit first, then
 * settle the quote or whether one is needed. UnquoteJobValue is the inverse, so a change to how
 * backslash runs are counted must be made on both sides.
 */
#include "job/JobTextQuoting.h"

#include "platform/text/Trim.h"

namespace {

bool IsQuotedTextQuote(char16_t c)
{
    return c == u'\'' || c == u'"';
}

}  // namespace

CString QuotedJobText(std::u16string_view text, char16_t quote)
{
    CString out(1, quote);
    size_t backslashes = 0;
    for (const char16_t c : text) {
        // The run has already been copied once, so appending its length again doubles it, and one
        // more escapes the enclosing quote. Inside single quotes, one backslash before ' becomes
        // three; before " it becomes two.
        if (IsQuotedTextQuote(c)) {
            out.append(backslashes + (c == quote ? 1 : 0), u'\\');
            backslashes = 0;
        } else {
            backslashes = c == u'\\' ? backslashes + 1 : 0;
        }
        out += c;
    }
    // Doubled so that the closing quote is not read as escaped.
    out.append(backslashes, u'\\');
    return out + quote;
}

CString QuoteJobText(std::u16string_view text)
{
    text = text.substr(0, 4095);
    return QuotedJobText(text, text.find(u'\'') != std::u16string_view::npos ? u'"' : u'\'');
}

bool HasEdgeWhiteSpace(std::u16string_view text)
{
    return !text.empty()
        && (platform::kWhiteSpace.find(text.front()) != std::u16string_view::npos
            || platform::kWhiteSpace.find(text.back()) != std::u16string_view::npos);
}

CString QuoteJobStatementValue(std::u16string_view text, size_t limit)
{
    text = text.substr(0, limit);
    if (text.find_first_of(u" '\",;}") == std::u16string_view::npos && !HasEdgeWhiteSpace(text))
        return CString(text);
    return QuotedJobText(text, u'\'');
}

CString UnquoteJobValue(std::u16string_view value, size_t limit)
{
    if (value.size() < 2 || !IsQuotedTextQuote(value.front()) || value.back() != value.front())
        return CString(value.substr(0, limit));
    const std::u16string_view inner = value.substr(1, value.size() - 2);
    CString out;
    for (size_t i = 0; i < inner.size() && out.size() < limit; ++i) {
        if (inner[i] != u'\\') {
            out += inner[i];
            continue;
        }
        size_t run = 1;
        while (i + run < inner.size() && inner[i + run] == u'\\')
            ++run;
        const size_t next = i + run;
        const bool halved = next == inner.size() || IsQuotedTextQuote(inner[next]);
        // Three backslashes before a quote give (3 + 1) / 2 = 2; the last of them is then replaced
        // by the quote, leaving one backslash and the quote.
        out.append(halved ? (run + 1) / 2 : run, u'\\');
        // An odd run takes the quote after it as it is.
        if (halved && run % 2 == 1 && next < inner.size()) {
            out.pop_back();
            out += inner[next];
            i = next;
        } else {
            i = next - 1;
        }
    }
    // A run is appended whole and can pass the limit, hence the final cut.
    return out.substr(0, limit);
}
