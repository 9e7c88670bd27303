#pragma once

// Photoshop files decoded through FreeImage: the merged image, handed on as
// PNG content for Qt's reader. A folder of its own: FreeImage's header
// declares the bitmap records the other imaging files declare too.

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// kImageSuccess with the PNG bytes; kImageBadFormat when FreeImage cannot
// read the file.
int ConvertPsdToPng(std::span<const std::uint8_t> bytes, std::string& png);

}  // namespace platform
