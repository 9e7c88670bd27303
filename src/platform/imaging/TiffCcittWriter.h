#pragma once

// One-bit TIFF files compressed with CCITT group 4: one strip, white is
// zero, the image's resolution in dots per inch when it has one.

#include <cstdint>
#include <vector>

#include "platform/imaging/RasterImage.h"

namespace platform {

// kImageInvalidParameter for an image that is not one bit deep.
int EncodeTiffCcittGroup4(const RasterImage& image, std::vector<std::uint8_t>& out);

}  // namespace platform
