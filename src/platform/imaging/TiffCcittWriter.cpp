/*
 * Builds a complete little-endian TIFF file in memory from a one-bit raster. BlackBits first
 * rewrites the pixels so that a set bit means the darker palette colour, then EncodeCcittGroup4
 * compresses them into a single strip. Header, strip, directory and resolution values follow one
 * another in the output. All offsets are worked out before the first byte is written, so any
 * change to what is written must be matched in those sums.
 */
#include "platform/imaging/TiffCcittWriter.h"

#include "platform/imaging/CcittGroup4Encoder.h"
#include "platform/imaging/ColourModel.h"
#include "platform/imaging/ImageResult.h"

namespace platform {

namespace {

enum TiffFieldType : std::uint16_t { kTiffShort = 3, kTiffLong = 4, kTiffRational = 5 };

constexpr std::uint16_t kTiffCompressionGroup4 = 4;
constexpr std::uint16_t kTiffWhiteIsZero = 0;
constexpr std::uint16_t kTiffInch = 2;

struct TiffField {
  std::uint16_t tag;
  std::uint16_t type;
  std::uint32_t value;  // the value, or where a rational stands
};

// Low byte first, as the "II" mark at the start of the file promises.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The index that shows the darker colour of the two; index 0 without a
// palette.
std::uint32_t DarkIndex(const RasterImage& image) {
  const auto& palette = image.Palette();
  if (palette.size() < 2) return 0;
  const auto grey = [](const RGBQUAD& c) { return Luminance(c.rgbRed, c.rgbGreen, c.rgbBlue); };
  // Two equally bright entries count index 0 as the dark one.
  return grey(palette[1]) < grey(palette[0]) ? 1 : 0;
}

// Rows packed a bit a pixel, first pixel highest, a set bit black.
std::vector<std::uint8_t> BlackBits(const RasterImage& image, int rowBytes) {
  std::vector<std::uint8_t> rows(static_cast<size_t>(rowBytes) * static_cast<size_t>(image.Height()), 0);
  const std::uint32_t dark = DarkIndex(image);
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.PixelValue(x, y) == dark)
        rows[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x >> 3)] |=
            static_cast<std::uint8_t>(0x80 >> (x & 7));
  return rows;
}

}  // namespace

int EncodeTiffCcittGroup4(const RasterImage& image, std::vector<std::uint8_t>& out) {
  if (image.IsEmpty() || image.BitsPerPixel() != 1) return kImageInvalidParameter;
  // Rows are packed to whole bytes here, not to the raster's 4-byte stride: 10 pixels take 2 bytes
  // instead of 4.
  const int rowBytes = (image.Width() + 7) / 8;
  const std::vector<std::uint8_t> strip =
      EncodeCcittGroup4(BlackBits(image, rowBytes), image.Width(), image.Height(), rowBytes);

  const std::uint32_t stripOffset = 8;
  // TIFF wants a directory at an even offset, so an odd strip is rounded up: 13 bytes put the
  // directory at 8 + 14 = 22.
  const std::uint32_t directoryOffset = stripOffset + static_cast<std::uint32_t>((strip.size() + 1) & ~size_t{1});
  const bool resolved = image.XResolution() > 0 && image.YResolution() > 0;
  // TIFF requires entries in ascending tag order; the fields pushed further down continue that
  // order.
  std::vector<TiffField> fields = {
      {256, kTiffLong, static_cast<std::uint32_t>(image.Width())},
      {257, kTiffLong, static_cast<std::uint32_t>(image.Height())},
      {258, kTiffShort, 1},
      {259, kTiffShort, kTiffCompressionGroup4},
      {262, kTiffShort, kTiffWhiteIsZero},
      {273, kTiffLong, stripOffset},
      {277, kTiffShort, 1},
      {278, kTiffLong, static_cast<std::uint32_t>(image.Height())},
      {279, kTiffLong, static_cast<std::uint32_t>(strip.size())},
  };
  // A 2-byte count, 12 bytes an entry and a 4-byte link to the next directory. The fields still to
  // be pushed are counted in, four with a resolution and one without, giving 162 or 126 bytes.
  const std::uint32_t directorySize = static_cast<std::uint32_t>(2 + 12 * (fields.size() + (resolved ? 4 : 1)) + 4);
  const std::uint32_t rationals = directoryOffset + directorySize;
  if (resolved) {
    fields.push_back({282, kTiffRational, rationals});
    // Each rational is two 32-bit numbers, so the second stands 8 bytes on.
    fields.push_back({283, kTiffRational, rationals + 8});
  }
  fields.push_back({293, kTiffLong, 0});  // T6 options: no uncompressed mode
  if (resolved) fields.push_back({296, kTiffShort, kTiffInch});

  out.assign({'I', 'I', 42, 0});
  Put32(out, directoryOffset);
  out.insert(out.end(), strip.begin(), strip.end());
  // The padding byte for an odd strip, which brings the output up to directoryOffset.
  if (out.size() < directoryOffset) out.push_back(0);
  Put16(out, static_cast<std::uint32_t>(fields.size()));
  for (const TiffField& field : fields) {
    Put16(out, field.tag);
    Put16(out, field.type);
    Put32(out, 1);
    // A short fills the first two of the four value bytes; the rest are zero.
    if (field.type == kTiffShort) {
      Put16(out, field.value);
      Put16(out, 0);
    } else {
      Put32(out, field.value);
    }
  }
  Put32(out, 0);  // no further directory
  // Horizontal before vertical, each over 1, as the offsets in fields 282 and 283 expect.
  if (resolved) {
    Put32(out, static_cast<std::uint32_t>(image.XResolution()));
    Put32(out, 1);
    Put32(out, static_cast<std::uint32_t>(image.YResolution()));
    Put32(out, 1);
  }
  return kImageSuccess;
}

}  // namespace platform
