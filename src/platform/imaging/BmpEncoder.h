#pragma once

// BMP files of any raster depth with its palette and resolution; Qt's
// writer cannot keep 1, 4 and 16 bits.

#include <cstdint>
#include <vector>

#include "platform/imaging/RasterImage.h"

namespace platform {

std::vector<std::uint8_t> EncodeBmp(const RasterImage& image);

}  // namespace platform
