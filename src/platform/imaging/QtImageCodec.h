#pragma once

// Decoding and encoding through Qt's image readers and writers (BMP, GIF,
// PNG, JPEG, TIFF with its pages, TGA).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/RasterImage.h"

namespace platform {

// Page `page` (0-based) of an image in memory, held at `bitsPerPixel`
// (1, 4, 8, 16, 24 or 32). formatHint names Qt's reader for files without a
// signature ("tga"), else null. Resolution is left to the caller.
int DecodeWithQt(std::span<const std::uint8_t> bytes, int page, int bitsPerPixel, const char* formatHint,
                 RasterImage& out);

struct QtEncoding {
  const char* format = "png";  // Qt's writer: "png", "jpeg", "tiff"
  int compression = -1;        // TIFF: 0 none, 1 LZW (CCITT for 1 bit); -1 the writer's default
  int quality = -1;            // JPEG 1..100; -1 the writer's default
};

int EncodeWithQt(const RasterImage& image, const QtEncoding& encoding, std::vector<std::uint8_t>& out);

}  // namespace platform
