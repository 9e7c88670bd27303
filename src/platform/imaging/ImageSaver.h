#pragma once

// Saving of rasters: BMP (any depth, with its palette; run-length
// compressed at 4 and 8 bits on request), PNG (also for the lossless
// page-cache format), JPEG and TIFF (uncompressed, LZW, or CCITT group 4
// for 1 bit). Other formats give kImageFormatNotSupported.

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
