/*
 * Groups format numbers by file type, so that callers can ask for the type whatever the
 * compression or depth.
 */
#include "platform/imaging/ImageFileFormat.h"

namespace platform {

// A new TIFF variant has to be listed here, or the default treats it as another type.
bool IsTiffFormat(int format) {
  switch (format) {
    case kFormatTiff:
    case kFormatTiffCcittG4:
    case kFormatTiffLzw:
    case kFormatTiffCcittRle:
    case kFormatTiffCcittG3:
    case kFormatTiffPackBits:
    case kFormatTiffJpeg:
    case kFormatTiffDeflate:
    case kFormatTiffOther:
      return true;
    default:
      return false;
  }
}

bool IsJpegFormat(int format) {
  return format == kFormatJpeg || format == kFormatJpeg422 || format == kFormatJpeg411;
}

bool IsBmpFormat(int format) { return format == kFormatBmp || format == kFormatBmpRle; }

bool IsPdfFormat(int format) { return format == kFormatPdf || format == kFormatPdfMono; }

}  // namespace platform
