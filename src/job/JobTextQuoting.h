#pragma once

// Quoting of the free texts of the job setup file. Inside quotes a run of
// backslashes before a quote, or at the end of the text, is doubled, and an
// odd run escapes the quote after it: a text ending in a backslash, or
// holding one before a quote, reads back as written. Any other backslash
// stands alone.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

// The text between `quote`s, that quote escaped inside.
CString QuotedJobText(std::u16string_view text, char16_t quote);
// Text quoting: always quoted, in the double quote when the text holds a
// single quote, else in the single quote; at most 4,095 characters.
CString QuoteJobText(std::u16string_view text);
// Readers trim values: white space at an end survives only in quotes.
bool HasEdgeWhiteSpace(std::u16string_view text);
// Value quoting: in single quotes when the text holds a blank, a quote,
// ',', ';' or '}', or begins or ends with white space; otherwise as it is.
// At most `limit` characters.
CString QuoteJobStatementValue(std::u16string_view text, size_t limit = 4095);

// A value in single or double quotes loses them and its escapes; any other
// value stays as it is. At most `limit` units.
CString UnquoteJobValue(std::u16string_view value, size_t limit = 1023);
