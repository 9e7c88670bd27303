/*
 * Recognises a file by its opening bytes and reads size, depth, resolution and page count where a
 * reader for the kind exists. ReadImageHeader tries the signatures in a fixed order and hands the
 * bytes to the matching reader, or returns just the format. The ByteView readers fetch their
 * fields first and ask Overrun afterwards, so a file cut short within them is refused at that one
 * check. Depths pass through HeldDepth or are set directly to what a raster can hold.
 */
#include "platform/imaging/ImageHeaders.h"

#include <algorithm>
#include <string>

#include "platform/imaging/ByteView.h"
#include "platform/imaging/RasterDib.h"
#include "platform/imaging/TiffDirectory.h"
#include "platform/text/CaseMapping.h"

namespace platform {

namespace {

// The depth a raster of so many bits per pixel is held at.
int HeldDepth(int bits) {
  // Depths round up to one a raster has: 2 becomes 4 and 12 becomes 24. 48 is three 16-bit
  // channels and is held as 24, while 64 falls through to 32.
  if (bits <= 1) return 1;
  if (bits <= 4) return 4;
  if (bits <= 8) return 8;
  if (bits <= 16) return bits == 16 ? 16 : 24;
  if (bits <= 24) return 24;
  if (bits == 48) return 24;
  return 32;
}

std::optional<ImageFileInfo> ReadBmp(const ByteView& v) {
  ImageFileInfo info;
  const std::uint32_t headerSize = v.LE32(14);
  // The core header has 16-bit sizes and neither compression nor resolution, so its format is
  // filled in after the branch.
  if (headerSize == 12) {  // the old core header
    info.width = v.LE16(18);
    info.height = v.LE16(20);
    info.bitsPerPixel = v.LE16(24);
  } else {
    info.width = static_cast<std::int32_t>(v.LE32(18));
    // A negative height marks rows stored top to bottom; the size is its absolute value.
    info.height = std::abs(static_cast<std::int32_t>(v.LE32(22)));
    info.bitsPerPixel = v.LE16(28);
    const std::uint32_t compression = v.LE32(30);
    info.xResolution = DotsPerInchFromPelsPerMeter(static_cast<std::int32_t>(v.LE32(38)));
    info.yResolution = DotsPerInchFromPelsPerMeter(static_cast<std::int32_t>(v.LE32(42)));
    // Compression 1 and 2 are the run-length kinds for 8 and 4 bits.
    info.format = compression == 1 || compression == 2 ? kFormatBmpRle : kFormatBmp;
  }
  if (info.format == kFormatUnknown) info.format = kFormatBmp;
  if (v.Overrun() || info.width <= 0 || info.height <= 0) return std::nullopt;
  info.bitsPerPixel = HeldDepth(info.bitsPerPixel);
  return info;
}

std::optional<ImageFileInfo> ReadPng(const ByteView& v) {
  ImageFileInfo info;
  info.format = kFormatPng;
  info.width = static_cast<int>(v.BE32(16));
  info.height = static_cast<int>(v.BE32(20));
  const int depth = v.U8(24);
  const int colourType = v.U8(25);
  // Indexed by PNG colour type: grey, RGB, palette, grey with alpha, RGB with alpha. The zeros at
  // 1 and 5 are types that do not exist and lead to a refusal.
  static constexpr int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const int channels = colourType <= 6 ? kChannels[colourType] : 0;
  if (v.Overrun() || channels == 0 || info.width <= 0 || info.height <= 0) return std::nullopt;
  // Alpha needs the 32-bit raster whatever the sample depth. Otherwise 16-bit samples count as 8:
  // RGB at 16 gives 24, and grey at 2 gives 4.
  info.bitsPerPixel = colourType == 4 || colourType == 6 ? 32 : HeldDepth(std::min(depth, 8) * channels);
  // Chunks up to the first image data: pHYs gives pixels per metre.
  size_t at = 8;
  // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the 12 around
  // the data.
  while (v.Has(at, 12)) {
    const std::uint32_t length = v.BE32(at);
    if (v.StartsWith(at + 4, "IDAT")) break;
    // The unit byte follows the two 4-byte densities; 1 means metre, and other values give no
    // usable resolution.
    if (v.StartsWith(at + 4, "pHYs") && length >= 9 && v.U8(at + 16) == 1) {
      info.xResolution = DotsPerInchFromPelsPerMeter(static_cast<std::int32_t>(v.BE32(at + 8)));
      info.yResolution = DotsPerInchFromPelsPerMeter(static_cast<std::int32_t>(v.BE32(at + 12)));
    }
    // An impossible length ends the search without refusing the file, as the size is already
    // known.
    if (length > v.Size()) break;
    at += size_t{length} + 12;
  }
  return info;
}

std::optional<ImageFileInfo> ReadJpeg(const ByteView& v) {
  ImageFileInfo info;
  info.format = kFormatJpeg;
  // Skips the two-byte start marker; segments follow, up to the frame header that holds the size.
  size_t at = 2;
  while (v.Has(at, 4)) {
    if (v.U8(at) != 0xFF) return std::nullopt;
    const int marker = v.U8(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const std::uint16_t length = v.BE16(at + 2);
    if (marker == 0xE0 && v.StartsWith(at + 4, "JFIF")) {
      // Density units 0 give only an aspect ratio: no resolution.
      const int units = v.U8(at + 11);
      const int x = v.BE16(at + 12), y = v.BE16(at + 14);
      if (units == 1) {
        info.xResolution = x;
        info.yResolution = y;
      } else if (units == 2) {
        // Dots per centimetre times 2.54, rounded: 118 gives (29972 + 50) / 100 = 300.
        info.xResolution = (x * 254 + 50) / 100;
        info.yResolution = (y * 254 + 50) / 100;
      }
    }
    // C4, C8 and CC lie in the frame range but are not frame headers, so their bytes must not be
    // read as a size.
    const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      info.height = v.BE16(at + 5);
      info.width = v.BE16(at + 7);
      const int components = v.U8(at + 9);
      info.bitsPerPixel = components == 1 ? 8 : components == 4 ? 32 : 24;
      if (v.Overrun() || info.width <= 0 || info.height <= 0) return std::nullopt;
      return info;
    }
    // The length counts its own two bytes, so less than 2 is malformed. The step below adds the
    // two of the marker.
    if (length < 2) return std::nullopt;
    at += size_t{length} + 2;
  }
  return std::nullopt;
}

std::optional<ImageFileInfo> ReadGif(const ByteView& v) {
  ImageFileInfo info;
  info.format = kFormatGif;
  info.width = v.LE16(6);
  info.height = v.LE16(8);
  const int flags = v.U8(10);
  if (v.Overrun() || info.width <= 0 || info.height <= 0) return std::nullopt;
  // The top bit announces a global colour table, and the low three bits give its depth less one:
  // 0xF7 means 8 bits. Without a table 8 is assumed.
  info.bitsPerPixel = HeldDepth((flags & 0x80) ? (flags & 7) + 1 : 8);
  return info;
}

std::optional<ImageFileInfo> ReadTiff(std::span<const std::uint8_t> bytes) {
  const auto directory = TiffDirectory::Read(bytes);
  if (!directory) return std::nullopt;
  ImageFileInfo info;
  // Tags 256 and 257 are width and height; a missing one becomes 0 and is refused below.
  // Everything but the page count describes the first page.
  info.width = static_cast<int>(directory->Tag(0, 256).value_or(0));
  info.height = static_cast<int>(directory->Tag(0, 257).value_or(0));
  if (info.width <= 0 || info.height <= 0) return std::nullopt;
  info.bitsPerPixel = HeldDepth(directory->BitsPerPixel(0));
  info.xResolution = directory->Resolution(0, false);
  info.yResolution = directory->Resolution(0, true);
  info.pageCount = directory->PageCount();
  // Tag 259 is the compression, and a file without it is uncompressed. Codes 6 and 7 are the two
  // JPEG schemes, 8 and 32946 both Deflate.
  switch (directory->Tag(0, 259).value_or(1)) {
    case 1: info.format = kFormatTiff; break;
    case 2: info.format = kFormatTiffCcittRle; break;
    case 3: info.format = kFormatTiffCcittG3; break;
    case 4: info.format = kFormatTiffCcittG4; break;
    case 5: info.format = kFormatTiffLzw; break;
    case 6:
    case 7: info.format = kFormatTiffJpeg; break;
    case 8:
    case 32946: info.format = kFormatTiffDeflate; break;
    case 32773: info.format = kFormatTiffPackBits; break;
    default: info.format = kFormatTiffOther; break;
  }
  return info;
}

std::optional<ImageFileInfo> ReadTga(const ByteView& v) {
  ImageFileInfo info;
  info.format = kFormatTga;
  const int imageType = v.U8(2);
  info.width = v.LE16(12);
  info.height = v.LE16(14);
  const int depth = v.U8(16);
  // TGA has no signature at its start, so a known image type and a real size are the test. Types 9
  // to 11 are the run-length forms of 1 to 3.
  const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                         imageType == 10 || imageType == 11;
  if (v.Overrun() || !knownType || info.width <= 0 || info.height <= 0) return std::nullopt;
  info.bitsPerPixel = HeldDepth(depth);
  return info;
}

// The size stays 0 and the page count 1; neither has been read from the file.
ImageFileInfo FormatOnly(int format) {
  ImageFileInfo info;
  info.format = format;
  return info;
}

bool ContainsWithin(const ByteView& v, std::string_view text, size_t limit) {
  // Comparing at + text.size() with the limit avoids the unsigned wrap a subtraction would give on
  // a short file.
  for (size_t at = 0; at + text.size() <= std::min(limit, v.Size()); ++at)
    if (v.StartsWith(at, text)) return true;
  return false;
}

}  // namespace

std::optional<ImageFileInfo> ReadImageHeader(std::span<const std::uint8_t> bytes, std::u16string_view extension) {
  const ByteView v(bytes);
  const std::u16string ext = ToUpper(extension);
  if (v.StartsWith(0, "BM")) return ReadBmp(v);
  if (v.StartsWith(0, "\x89PNG\r\n\x1a\n")) return ReadPng(v);
  if (v.StartsWith(0, "\xFF\xD8\xFF")) return ReadJpeg(v);
  if (v.StartsWith(0, "GIF87a") || v.StartsWith(0, "GIF89a")) return ReadGif(v);
  // The length is given because the literal holds a zero byte, at which a plain string would end.
  if (v.StartsWith(0, "II*") || v.StartsWith(0, std::string_view("MM\0*", 4))) return ReadTiff(bytes);
  // PDF readers accept bytes ahead of the header, so the first 1024 are searched. The exact
  // signatures above come first and win over such a match.
  if (ContainsWithin(v, "%PDF", 1024)) return FormatOnly(kFormatPdf);
  if (v.StartsWith(0, "%!") || v.StartsWith(0, "\xC5\xD0\xD3\xC6")) return FormatOnly(kFormatEps);
  if (v.StartsWith(0, "8BPS")) return FormatOnly(kFormatPsd);
  // OLE files of different programs start alike, so the extension decides; anything but .XLS is
  // taken as a word-processor document.
  if (v.StartsWith(0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
    return FormatOnly(ext == u".XLS" ? kFormatSpreadsheet : kFormatWordDocument);
  // Many kinds of file are zips, so this one needs a known extension as well.
  if (v.StartsWith(0, "PK\x03\x04") && (ext == u".DOCX" || ext == u".XLSX"))
    return FormatOnly(ext == u".XLSX" ? kFormatSpreadsheet : kFormatWordDocument);
  if (v.StartsWith(0, "\xD7\xCD\xC6\x9A") || v.StartsWith(0, std::string_view("\x01\x00\x09\x00", 4)) ||
      v.StartsWith(0, std::string_view("\x02\x00\x09\x00", 4)))
    return FormatOnly(kFormatWmf);
  if (v.StartsWith(40, " EMF")) return FormatOnly(kFormatEmf);
  // The literal is split because E is a hex digit and would otherwise join the escape before it.
  if (v.StartsWith(0, "\x1B" "E") || v.StartsWith(0, "\x1B%-12345X")) return FormatOnly(kFormatPcl);
  if (v.U8(0) == 0x0A && v.U8(1) <= 5 && v.U8(2) == 1) return FormatOnly(kFormatPcx);
  // Comes last, since it rests on the extension: a file named .tga that carries a signature from
  // above is read as what it contains.
  if (ext == u".TGA") return ReadTga(v);
  return std::nullopt;
}

}  // namespace platform
