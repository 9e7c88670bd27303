#pragma once

// Saving of rasters: BMP (any depth, with its palette), PNG (also for the
// lossless page-cache format), JPEG and TIFF (uncompressed, or compressed:
// LZW, CCITT for 1 bit). Other formats give kImageFormatNotSupported.

#include <cstdint>
#include <vector>

#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"

namespace platform {

struct ImageSaveOptions {
  int bitsPerPixel = 0;  // 0: the image's own depth
  int jpegQuality = 90;  // 1..100
};

int SaveImageFile(const RasterImage& image, const CString& path, int format, const ImageSaveOptions& options = {});
int SaveImageMemory(const RasterImage& image, int format, const ImageSaveOptions& options,
                    std::vector<std::uint8_t>& out);

}  // namespace platform
