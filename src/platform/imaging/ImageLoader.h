#pragma once

// Loading of image files and of pages of document files. The kind is taken
// from the content (the extension only for files without a signature):
// BMP, GIF, PNG, JPEG, TIFF (every page), TGA through Qt's readers; PDF
// pages through MuPDF; EPS and PostScript through Ghostscript; PCX, PSD,
// metafiles and office documents through their converters (ConvertedKinds.h).
// A converter that is not installed gives kImageConverterMissing, a printer
// language kImageFormatNotSupported, content no reader knows
// kImageInvalidFile, damaged content kImageBadFormat.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/imaging/ImageFileInfo.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"

namespace platform {

struct ImageLoadOptions {
  int bitsPerPixel = 0;  // 0: as the file holds the pixels
  int page = 0;          // 0-based
  int xResolution = 300;  // rendering resolution of document pages
  int yResolution = 300;
  CString password;        // of encrypted PDF files
  bool uncropped = false;  // PDF: the whole media box instead of the crop box
};

// Format, size, depth, resolution and page count without decoding pixels
// (document pages: their size at the asked resolution).
int ReadImageFileInfo(const CString& path, const ImageLoadOptions& options, ImageFileInfo& info);
int ReadImageMemoryInfo(std::span<const std::uint8_t> bytes, std::u16string_view extension,
                        const ImageLoadOptions& options, ImageFileInfo& info);

// The page's pixels; `info` (may be null) receives what ReadImageFileInfo gives.
int LoadImageFile(const CString& path, const ImageLoadOptions& options, RasterImage& image,
                  ImageFileInfo* info = nullptr);
int LoadImageMemory(std::span<const std::uint8_t> bytes, std::u16string_view extension,
                    const ImageLoadOptions& options, RasterImage& image, ImageFileInfo* info = nullptr);

}  // namespace platform
