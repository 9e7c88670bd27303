/*
 * Compresses palette rasters with BMP run-length coding and wraps the result in a file. Each row
 * is read into one index per byte, split into runs and literal stretches, and closed with an
 * escape pair. The 4-bit and 8-bit forms share this path and differ only in how indices are
 * packed. The file writer takes header and palette from an uncompressed DIB and then replaces the
 * compression and size fields.
 */
#include "platform/imaging/BmpRleEncoder.h"

#include <algorithm>
#include <cstring>

#include "platform/imaging/BmpEncoder.h"
#include "platform/imaging/RasterDib.h"

namespace platform {

namespace {

constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
// Counts are stored in one byte, so longer stretches are split.
constexpr int kRleLongest = 255;
// Literal stretches shorter than this are cheaper as runs.
constexpr int kRleShortestLiteral = 3;

void PutLittleEndian(std::vector<std::uint8_t>& out, size_t at, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Pixel indices of one row.
std::vector<std::uint8_t> RowIndices(const RasterImage& image, int y) {
  std::vector<std::uint8_t> indices(static_cast<size_t>(image.Width()));
  for (int x = 0; x < image.Width(); ++x) indices[static_cast<size_t>(x)] = static_cast<std::uint8_t>(image.PixelValue(x, y));
  return indices;
}

// Gives at least 1 for a valid position, so a caller that advances by it makes progress.
int RunLength(const std::vector<std::uint8_t>& row, size_t at) {
  size_t end = at + 1;
  while (end < row.size() && row[end] == row[at] && static_cast<int>(end - at) < kRleLongest) ++end;
  return static_cast<int>(end - at);
}

// Pixels from `at` up to where a run worth coding starts (at most 255).
int LiteralLength(const std::vector<std::uint8_t>& row, size_t at) {
  size_t end = at;
  // Stops before a run of three or more, leaving it to be coded as a run in the next step.
  while (end < row.size() && static_cast<int>(end - at) < kRleLongest) {
    if (RunLength(row, end) >= kRleShortestLiteral) break;
    ++end;
  }
  return static_cast<int>(end - at);
}

// One row as runs and literal stretches; `nibbles` packs two indices a byte.
void EncodeRleRow(const std::vector<std::uint8_t>& row, bool nibbles, std::vector<std::uint8_t>& out) {
  size_t x = 0;
  while (x < row.size()) {
    const int run = RunLength(row, x);
    const int literal = run >= kRleShortestLiteral ? 0 : LiteralLength(row, x);
    // After a zero byte the values 0, 1 and 2 mean end of line, end of bitmap and a position jump,
    // so a literal count must be at least 3.
    if (literal >= kRleShortestLiteral) {
      out.push_back(0);
      out.push_back(static_cast<std::uint8_t>(literal));
      size_t written = 0;
      if (nibbles) {
        for (int i = 0; i < literal; i += 2) {
          const std::uint8_t high = row[x + static_cast<size_t>(i)];
          // An odd count leaves half a byte over, which is filled with 0; the decoder knows the
          // count and ignores it.
          const std::uint8_t low = i + 1 < literal ? row[x + static_cast<size_t>(i) + 1] : 0;
          out.push_back(static_cast<std::uint8_t>(high << 4 | (low & 0x0F)));
          ++written;
        }
      } else {
        out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(x),
                   row.begin() + static_cast<std::ptrdiff_t>(x) + literal);
        written = static_cast<size_t>(literal);
      }
      // Bytes are counted here, not pixels: five 4-bit pixels take 3 bytes and need one more.
      if (written % 2) out.push_back(0);  // literal stretches end on a word
      x += static_cast<size_t>(literal);
    } else if (nibbles && run == 1 && x + 1 < row.size()) {
      // Two different pixels alternate in one coded pair.
      out.push_back(2);
      // Indices 3 and 7 give 02 37. The second pixel may be the first of a longer run, which is
      // then coded one shorter.
      out.push_back(static_cast<std::uint8_t>(row[x] << 4 | (row[x + 1] & 0x0F)));
      x += 2;
    } else {
      out.push_back(static_cast<std::uint8_t>(run));
      // In 4-bit form the index fills both halves, so six pixels of index 3 give 06 33.
      out.push_back(nibbles ? static_cast<std::uint8_t>(row[x] << 4 | (row[x] & 0x0F)) : row[x]);
      x += static_cast<size_t>(run);
    }
  }
}

std::vector<std::uint8_t> EncodeRleRows(const RasterImage& image, bool nibbles) {
  std::vector<std::uint8_t> out;
  // Compressed BMP rows are stored bottom-up, so the top row comes last.
  for (int y = image.Height() - 1; y >= 0; --y) {
    EncodeRleRow(RowIndices(image, y), nibbles, out);
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of bitmap after the top row, else end of line
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeRle8Rows(const RasterImage& image) { return EncodeRleRows(image, false); }

std::vector<std::uint8_t> EncodeRle4Rows(const RasterImage& image) { return EncodeRleRows(image, true); }

std::vector<std::uint8_t> EncodeBmpRle(const RasterImage& image) {
  const int bits = image.BitsPerPixel();
  if (bits != 4 && bits != 8) return EncodeBmp(image);
  const std::vector<std::uint8_t> pixels = bits == 8 ? EncodeRle8Rows(image) : EncodeRle4Rows(image);
  const DibImage dib = MakeDib(image, RowOrder::BottomUp);
  // The header is copied so that its fields can change without touching the DIB.
  BITMAPINFOHEADER header;
  header = dib.Header();
  header.biCompression = bits == 8 ? kBiRle8 : kBiRle4;
  // Compressed size cannot be worked out from width and height, so readers need it here.
  header.biSizeImage = static_cast<std::uint32_t>(pixels.size());
  const size_t paletteBytes = sizeof(RGBQUAD) * static_cast<size_t>(image.PaletteSize());
  const size_t offset = 14 + sizeof header + paletteBytes;
  // Zero fill covers the reserved bytes of the file header.
  std::vector<std::uint8_t> out(offset + pixels.size(), 0);
  out[0] = 'B';
  out[1] = 'M';
  PutLittleEndian(out, 2, static_cast<std::uint32_t>(out.size()), 4);
  PutLittleEndian(out, 10, static_cast<std::uint32_t>(offset), 4);
  std::memcpy(out.data() + 14, &header, sizeof header);
  if (paletteBytes) std::memcpy(out.data() + 14 + sizeof header, dib.Colours(), paletteBytes);
  std::memcpy(out.data() + offset, pixels.data(), pixels.size());
  return out;
}

}  // namespace platform
