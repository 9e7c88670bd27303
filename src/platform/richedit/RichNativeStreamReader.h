#pragma once

// Reads the control's native stream (layout in RichNativeLayout.h) into a
// document, in any of the stream's versions.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/richedit/RichDocument.h"

namespace platform {

// True when the bytes hold the signature line, i.e. claim to be a stream.
bool HasRichSignature(std::span<const uint8_t> bytes);

// Nothing for a damaged stream: no signature, a section or record cut
// short, a missing section mark, counts beyond the bytes, or a font or
// paragraph index beyond its table.
std::optional<RichDocument> ReadRichNativeStream(std::span<const uint8_t> bytes);

}  // namespace platform
