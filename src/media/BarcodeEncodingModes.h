#pragma once

// Whether a data row's text can be carried in a barcode encoding mode.

#include <string_view>

// 0 "Text": A-Z, 0-9, the blank and $ % * + - . / :; 2 "Numeric": digits;
// any other mode, and the empty text, takes anything.
bool IsDataValidForEncoding(std::u16string_view text, int encoding);

// The text is one field reference ("$$", a name, ".").
bool FieldReferenceNameOf(std::u16string_view text);
