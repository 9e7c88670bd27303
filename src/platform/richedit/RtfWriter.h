#pragma once

// Writes the control's document as RTF: font and colour tables, one \par
// between paragraphs, paragraph alignment, indents and tab stops, and the
// character formats the RTF reader takes back. Text outside ASCII goes as
// \'hh in the ANSI code page when it holds the character, else as \u with
// a '?' fallback.

#include <cstdint>
#include <vector>

#include "platform/richedit/RichDocument.h"

namespace platform {

std::vector<uint8_t> WriteRtf(const RichDocument& document);

}  // namespace platform
