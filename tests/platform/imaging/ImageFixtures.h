#pragma once

// Small image and document files the tests build byte by byte, for the
// kinds Qt cannot write (GIF, multi-page TIFF) and for PDF pages.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"

namespace imaging_test {

using Bytes = std::vector<std::uint8_t>;

// A GIF of up to 4 colours (red, green, blue triples), one index a pixel, rows top-down.
Bytes MakeGif(int width, int height, const std::vector<COLORREF>& colours,
              const std::vector<std::uint8_t>& indexes);

// Page 0: 3 x 2 RGB at 300 dpi (red, green, blue / white, black, grey 128).
// Page 1: 2 x 2 8-bit grey at 200 x 100 dpi (0, 85 / 170, 255).
Bytes MakeTwoPageTiff();

// 8 x 2, 1 bit, CCITT run lengths (Modified Huffman), white is zero, 600 dpi:
// row 0 white 3, black 2, white 3; row 1 all white.
Bytes MakeCcittTiff();

// One page, media box 144 x 72 points, crop box its left half: left half
// red with a green top-left quarter, right half blue.
Bytes MakeOnePagePdf();
// The same document encrypted with a user password.
Bytes EncryptPdf(const Bytes& pdf, const std::string& userPassword);

// A raster of `bits` with a pixel value for each (x, y) from a function.
template <typename ValueAt>
platform::RasterImage MakeRaster(int width, int height, int bits, ValueAt valueAt) {
  platform::RasterImage image;
  image.Create(width, height, bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetPixelValue(x, y, valueAt(x, y));
  return image;
}

// A folder of the test's own, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  CString Path(const std::string& name) const;
  void Write(const std::string& name, std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace imaging_test
