#pragma once

// Writes a document as the control's native stream (layout in
// RichNativeLayout.h), at the version the control writes.

#include <cstdint>
#include <vector>

#include "platform/richedit/RichDocument.h"

namespace platform {

// Text goes in the ANSI code page; the characters it cannot carry stand as
// a substitute byte in the text and exactly in a table of their own. Only
// the fonts the text uses are written, renumbered in id order.
std::vector<uint8_t> WriteRichNativeStream(const RichDocument& document);

}  // namespace platform
