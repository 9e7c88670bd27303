#pragma once

// The conversions for one-colour and highlight-colour printing. They
// recolour the palette of an 8-bit raster or every pixel of a 24-bit one
// (deeper rasters are first brought to 24 bits); other depths are left as
// they are. Colours are 0x00RRGGBB.

#include <cstdint>

#include "platform/imaging/RasterImage.h"

namespace platform {

// Grey of the luminance; solid: white above 128, else black.
int ConvertToOneColour(RasterImage& image, bool solid);
// Solid: luminance below 128 takes the ink, the rest white. Shades: every
// colour is moved to the hue of the reference ink nearest to the ink.
int ConvertToOneInkColour(RasterImage& image, bool solid, std::uint32_t inkColour);
// Extract: colours within 59 degrees of the ink's hue keep part of their
// chroma in that hue, others turn grey. Convert: all colours take the hue.
int SeparateHighlightColour(RasterImage& image, bool extract, std::uint32_t inkColour);

// The palette index of the one shade an image uses: an 8-bit image with a
// palette running black to white (or back) gives the one value other than
// 0 and 255 (-1 for several, -2 for none or an empty image); a 1-bit image
// gives the entry that is not white when the other is white and it is not
// black; anything else -1.
int GetSingleShadeIndex(const RasterImage& image);

}  // namespace platform
