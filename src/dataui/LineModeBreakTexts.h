#pragma once

// The "ASCII Value" of a line-data record break as the page shows it and as
// it is stored back.

#include <cstdint>

#include "platform/text/CString.h"

// The character when printable, else "\<code>".
CString LineBreakCharText(uint8_t breakChar);
// Empty gives form feed (12); a text the delimiter reading knows gives its
// character; anything else 0.
uint8_t LineBreakCharFromText(std::u16string_view text);
