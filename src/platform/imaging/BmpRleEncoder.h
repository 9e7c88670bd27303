#pragma once

// BMP files of 4- and 8-bit rasters with run-length compressed pixels
// (BI_RLE4, BI_RLE8); other depths have no such compression and are
// written plain.

#include <cstdint>
#include <vector>

#include "platform/imaging/RasterImage.h"

namespace platform {

std::vector<std::uint8_t> EncodeBmpRle(const RasterImage& image);

// The compressed pixels alone, bottom row first, ending with end-of-bitmap.
std::vector<std::uint8_t> EncodeRle8Rows(const RasterImage& image);
std::vector<std::uint8_t> EncodeRle4Rows(const RasterImage& image);

}  // namespace platform
