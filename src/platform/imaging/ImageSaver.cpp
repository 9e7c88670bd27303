/*
 * Encodes a raster in memory and, for files, writes the finished bytes. SaveImageFile calls
 * SaveImageMemory, which brings the raster to the asked depth before Encode picks the writer by
 * format. BMP and one-bit group 4 TIFF have their own encoders; PNG, JPEG and the remaining TIFF
 * variants go to the painter library.
 */
#include "platform/imaging/ImageSaver.h"

#include <algorithm>
#include <string_view>

#include "platform/files/FileContents.h"
#include "platform/imaging/BmpEncoder.h"
#include "platform/imaging/BmpRleEncoder.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/QtImageCodec.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/imaging/TiffCcittWriter.h"

namespace platform {

namespace {

int Encode(const RasterImage& image, int format, const ImageSaveOptions& options, std::vector<std::uint8_t>& out) {
  if (IsBmpFormat(format)) {
    out = format == kFormatBmpRle ? EncodeBmpRle(image) : EncodeBmp(image);
    return kImageSuccess;
  }
  // Has to stand before the general TIFF branch, which would write this image as LZW.
  if (format == kFormatTiffCcittG4 && image.BitsPerPixel() == 1) return EncodeTiffCcittGroup4(image, out);
  QtEncoding encoding;
  if (format == kFormatPng || format == kFormatCmp) {
    encoding.format = "png";
  } else if (IsJpegFormat(format)) {
    encoding.format = "jpeg";
    // Values out of range are pulled in, not refused: 0 becomes 1 and 150 becomes 100.
    encoding.quality = std::clamp(options.jpegQuality, 1, 100);
  } else if (IsTiffFormat(format)) {
    encoding.format = "tiff";
    // Qt's writer offers LZW only: the other compressed variants, and group 4
    // for images deeper than one bit, are written as LZW.
    encoding.compression = format == kFormatTiff ? 0 : 1;
  } else {
    return kImageFormatNotSupported;
  }
  return Painter().encode(image, encoding, out);
}

}  // namespace

int SaveImageMemory(const RasterImage& image, int format, const ImageSaveOptions& options,
                    std::vector<std::uint8_t>& out) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  if (options.bitsPerPixel == 0 || options.bitsPerPixel == image.BitsPerPixel())
    return Encode(image, format, options, out);
  // The depth changes before Encode looks at it, so a 24-bit image saved as group 4 with
  // bitsPerPixel 1 does reach the CCITT encoder.
  RasterImage converted = image;
  if (const int result = ChangeBitsPerPixel(converted, options.bitsPerPixel); result != kImageSuccess) return result;
  return Encode(converted, format, options, out);
}

int SaveImageFile(const RasterImage& image, const CString& path, int format, const ImageSaveOptions& options) {
  std::vector<std::uint8_t> bytes;
  if (const int result = SaveImageMemory(image, format, options, bytes); result != kImageSuccess) return result;
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Reached only with complete bytes, so a failed encoding leaves a file already at `path`
  // untouched.
  return WriteFileAtomically(path, content) ? kImageSuccess : kImageFileWriteError;
}

}  // namespace platform
