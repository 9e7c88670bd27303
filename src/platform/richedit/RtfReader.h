#pragma once

// Reads RTF into the control's document: the font and colour tables,
// paragraphs with alignment, indents and tab stops, and runs with face,
// size, bold, italic, underlines, raised and lowered text, text and
// background colours; \u characters with their fallbacks skipped, \'hh
// bytes in the font's or the document's code page. Other destinations are
// skipped and other control words ignored.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/richedit/RichDocument.h"

namespace platform {

// True when the bytes start (after white space) with "{\rtf".
bool LooksLikeRtf(std::span<const uint8_t> bytes);

// Nothing for damaged RTF: unbalanced braces, a cut-off control or \'
// escape, a \bin beyond the end, or groups nested too deep.
std::optional<RichDocument> ReadRtf(std::span<const uint8_t> bytes);

}  // namespace platform
