#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/Dib.h"
#include "platform/gdi/PixelImage.h"

namespace platform {

// Pixels of a device-independent bitmap of 1, 4, 8, 24 or 32 bits (palette
// bitmaps through their palette). nullopt for other depths, compression or
// a palette index out of range of the palette.
std::optional<PixelImage> PixelsFromDib(const BITMAPINFO& info, const void* bits);

// Bytes of one row of a bitmap, padded to 4 bytes.
int DibStride(int width, int bitCount);

// The rows of an image as a bottom-up 24- or 32-bit bitmap; header filled in.
std::vector<std::uint8_t> DibFromPixels(const PixelImage& image, int bitCount, BITMAPINFOHEADER& header);

}  // namespace platform
