#pragma once

// Kinds that no reader here decodes, brought in through a converter: PCX and
// Windows metafiles through GraphicsMagick, enhanced metafiles through
// libemf2svg (as SVG), Photoshop files through FreeImage, and word-processor
// and spreadsheet documents through LibreOffice (as PDF, every page).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/imaging/ImageLoader.h"
#include "platform/text/CString.h"

namespace platform {

bool IsConvertedFormat(int format);

// The program (or, for Photoshop files, the library) a format is converted
// with and the Debian package that brings it; empty for formats read
// without one.
struct ConverterName {
  std::string_view program;
  std::string_view package;
};
ConverterName ConverterOfFormat(int format);
// The same for a file by its content (and its extension where the content
// leaves the kind open); empty when it cannot be read.
ConverterName ConverterOfFile(const CString& path);

struct ConvertedImage {
  enum Kind { kRaster, kPdf, kSvg };
  Kind kind = kRaster;
  std::string bytes;
};

// The file's content in a kind the readers here decode. Metafiles are drawn
// at the asked resolution where the converter takes one.
int ConvertImage(std::span<const std::uint8_t> bytes, int format, const ImageLoadOptions& options,
                 ConvertedImage& out);

}  // namespace platform
