#pragma once

// Quoting of names and values for the keyword statements of text files:
// single quotes unless the text holds one (then double quotes), the quote
// character escaped with '\' inside, and ';' too in the semicolon mode.

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// The quoted text, cut to `size` - 1 characters without splitting an escape
// (a cut text lacks its closing quote).
CString QuoteText(std::u16string_view text, size_t size, bool semicolonMode);
// With `quote` clear a plain copy; with `checkEnds` only texts that begin
// or end with white space are quoted. Buffers of 134 characters.
CString QuoteTextIfNeeded(std::u16string_view text, bool checkEnds, bool quote);
// Quoted when empty, with a blank or with a forcing character; else a copy
// of at most 264 characters.
CString QuoteTextForFile(std::u16string_view text);

struct UnquotedText {
    CString inner;     // between the quotes (of the first 4,096 characters)
    CString unescaped; // with '\' before a quote removed, at most 1,023 characters
};
// Nothing when the text is not quoted.
std::optional<UnquotedText> UnquoteText(std::u16string_view text);

bool ContainsBlank(std::u16string_view text);
bool ContainsQuoteChar(std::u16string_view text);
bool NeedsQuoting(std::u16string_view text);
