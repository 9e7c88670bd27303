#pragma once

// Delimiters of delimited data files as the user names them, and the
// splitting of one delimited field off a text.

#include <string>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// "," for an empty text; "/t" or "\t" (and F, N, R) a control character;
// "/124" the byte of that code; any other text as 8-bit text (at most 16
// bytes), in the ANSI code page when the document's code-page switch is on.
std::string DelimiterCharFromText(const OrvexDoc_struct& doc, std::u16string_view text);

// The first field (quoted by ' or ", a doubled quote standing for one) and
// the rest after the delimiter without leading white space. An empty text
// leaves both alone.
void SeparateDelimitedStrings(std::u16string_view text, char16_t delimiter, CString& first, CString& rest);
