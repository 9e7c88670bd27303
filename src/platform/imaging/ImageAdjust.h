#pragma once

// Colour adjustments. Palette rasters change their palette (sharpening maps
// its result back to the nearest entries); deeper rasters change their
// pixels. Amounts run from -1000 to 1000 and are clamped to that range;
// 0 changes nothing. Every function returns an image result.

#include "platform/imaging/RasterImage.h"

namespace platform {

// Every colour becomes its complement.
int InvertImage(RasterImage& image);
// Adds amount x 255 / 1000 to every channel.
int ChangeBrightness(RasterImage& image, int amount);
// Spreads channels away from (positive) or towards (negative) the middle grey.
int ChangeContrast(RasterImage& image, int amount);
// Gamma in hundredths (100 changes nothing): channel = 255 x (channel / 255) ^ (100 / gamma).
int ApplyGamma(RasterImage& image, int gammaHundredths);
// Positive amounts sharpen against the 3 x 3 mean; negative ones blur towards it.
int SharpenImage(RasterImage& image, int amount);

}  // namespace platform
