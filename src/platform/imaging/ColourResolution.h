#pragma once

// Changes of bits per pixel and palette. Going up keeps every colour (a
// palette raster keeps its indexes and entries); going down to a palette
// maps each colour to its nearest entry, with Floyd-Steinberg error
// diffusion when asked.

#include <span>
#include <vector>

#include "platform/imaging/RasterImage.h"

namespace platform {

// Use the fixed palette of the depth even when the image's own colours fit.
inline constexpr int kColourResFixedPalette = 0x1;
inline constexpr int kColourResFloydSteinberg = 0x10000;

// bits: 1, 4, 8, 16, 24 or 32. A palette given (at most 2^bits entries) is
// used instead of the fixed or the image's own colours. Image result.
int ChangeBitsPerPixel(RasterImage& image, int bits, int flags = 0, std::span<const RGBQUAD> palette = {});

// 8 bits of grey, index = luminance (30 red + 59 green + 11 blue) / 100,
// palette running black to white.
int ConvertToGreyScale(RasterImage& image);

// Black and white (1 bit); the 16 standard colours (4 bits); a 6 x 6 x 6
// colour cube followed by 40 greys (8 bits).
std::vector<RGBQUAD> FixedPalette(int bits);

}  // namespace platform
