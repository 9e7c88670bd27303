#pragma once

// Pages of PDF files as rasters, rendered through MuPDF.

#include <cstdint>
#include <span>
#include <string>

#include "platform/imaging/RasterImage.h"

namespace platform {

struct PdfPageRequest {
  int page = 0;  // 0-based
  int xResolution = 300;
  int yResolution = 300;
  std::string password;    // UTF-8; empty for none
  bool uncropped = false;  // the whole media box instead of the crop box
};

// The page as a 24-bit raster at the asked resolution. Encrypted files give
// kImageEncrypted without a password and kImageWrongPassword with a wrong one.
int RenderPdfPage(std::span<const std::uint8_t> bytes, const PdfPageRequest& request, RasterImage& out);

struct PdfPageInfo {
  int pageCount = 0;
  int width = 0;  // pixels of the asked page at the asked resolution
  int height = 0;
};

// The page count and the asked page's size, without rendering; the same
// password rules.
int InspectPdf(std::span<const std::uint8_t> bytes, const PdfPageRequest& request, PdfPageInfo& info);

}  // namespace platform
