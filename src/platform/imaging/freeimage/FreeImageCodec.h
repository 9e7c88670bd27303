#pragma once

// Photoshop files decoded through FreeImage: the merged image, handed on as
// PNG content for Qt's reader. A folder of its own: FreeImage's header
// declares the bitmap records the other imaging files declare too.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The library read at the first Photoshop file (package libfreeimage3).
constexpr const char* kFreeImageLibrary = "libfreeimage.so.3";

// kImageSuccess with the PNG bytes; kImageBadFormat when FreeImage cannot
// read the file, kImageConverterMissing when the library is not installed.
int ConvertPsdToPng(std::span<const std::uint8_t> bytes, std::string& png);

}  // namespace platform
