#pragma once

// Recognises an image or document file by its first bytes and reads the
// size, depth and resolution its headers state, without decoding pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/imaging/ImageFileInfo.h"

namespace platform {

// nullopt when no kind is recognised. The extension (".tga", any case)
// decides only for files without a signature. Document kinds (PDF,
// PostScript, word processor, spreadsheet, printer language, metafile)
// come back with their format alone: their size depends on rendering.
std::optional<ImageFileInfo> ReadImageHeader(std::span<const std::uint8_t> bytes, std::u16string_view extension);

}  // namespace platform
