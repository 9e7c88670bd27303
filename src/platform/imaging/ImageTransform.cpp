/*
 * Flips, mirrors, turns, resizes and crops a raster in place. FlipImage and MirrorImage swap
 * pixels within the raster; the others build a second one with CreateLike and move it over the
 * original at the end, so a failure leaves the image as it was. RotateImage sends half turns, and
 * quarter turns that may change the size, to an exact pixel copy, and other angles to TurnByAngle.
 * TurnByAngle and ResizeImage walk the target pixels and look up the source position of each one,
 * through Blend when resampling.
 */
#include "platform/imaging/ImageTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "platform/imaging/ImageResult.h"
#include "platform/imaging/PaletteMatcher.h"

namespace platform {

namespace {

// Brings the angle into 0 to 35999. The remainder keeps the sign of its operand, so -9000 stays
// -9000 and becomes 27000 by the addition; 45000 becomes 9000.
int NormalisedAngle(int hundredths) {
  const int angle = hundredths % 36000;
  return angle < 0 ? angle + 36000 : angle;
}

// Quarter and half turns, clockwise.
int TurnExactly(RasterImage& image, int quarters) {
  const int w = image.Width(), h = image.Height();
  const bool sideways = quarters % 2 == 1;
  RasterImage turned;
  if (const int result = turned.CreateLike(image, sideways ? h : w, sideways ? w : h); result != kImageSuccess)
    return result;
  const int bytes = image.BitsPerPixel() / 8;  // 0 below 8 bits
  // Tiles keep the column-wise reads of a quarter turn within the cache.
  constexpr int kTile = 64;
  for (int top = 0; top < turned.Height(); top += kTile)
    for (int left = 0; left < turned.Width(); left += kTile)
      for (int y = top; y < std::min(top + kTile, turned.Height()); ++y) {
        std::uint8_t* row = turned.Row(y);
        for (int x = left; x < std::min(left + kTile, turned.Width()); ++x) {
          int sx = 0, sy = 0;
          // Finds the source of each target pixel. With w = 3 and h = 2, target (0, 0) comes from
          // (0, 1), the bottom left, for one quarter, and from (2, 0), the top right, for three.
          if (quarters == 1) sx = y, sy = h - 1 - x;
          else if (quarters == 2) sx = w - 1 - x, sy = h - 1 - y;
          else sx = w - 1 - y, sy = x;
          // Copying raw bytes relies on both rasters having the same depth. Pixels smaller than a
          // byte share it with their neighbours and go through the accessors.
          if (bytes > 0) std::memcpy(row + x * bytes, image.Row(sy) + sx * bytes, static_cast<size_t>(bytes));
          else turned.SetPixelValue(x, y, image.PixelValue(sx, sy));
        }
      }
  if (sideways) {
    // The axes have changed places, so 300 by 600 becomes 600 by 300 and the printed size turns
    // with the picture.
    turned.SetXResolution(image.YResolution());
    turned.SetYResolution(image.XResolution());
  }
  image = std::move(turned);
  return kImageSuccess;
}

// Gives the pixel value in the image's own depth. 16 bits hold five per channel, so RGB(255, 128,
// 0) becomes 31, 16, 0, which is 0x7E00; 32 bits set the top byte to FF; palette depths give the
// index of the nearest entry.
std::uint32_t ValueOfColour(const RasterImage& image, COLORREF colour) {
  const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
  switch (image.BitsPerPixel()) {
    case 16: return static_cast<std::uint32_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
    case 24: return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
    case 32: return static_cast<std::uint32_t>(r << 16 | g << 8 | b) | 0xFF000000u;
    default: return static_cast<std::uint32_t>(PaletteMatcher(image.Palette()).Nearest(r, g, b));
  }
}

// Bilinear blend of the four pixels around (fx, fy), both inside the image.
std::uint32_t Blend(const RasterImage& image, double fx, double fy) {
  // Whole coordinates mean pixel centres here, which is why callers subtract 0.5. At the left edge
  // fx can be -0.5: x0 is then 0 and the weight ax is 0, so the first pixel counts alone. At the
  // right edge x1 equals x0.
  const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, image.Width() - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, image.Height() - 1);
  const int x1 = std::min(x0 + 1, image.Width() - 1), y1 = std::min(y0 + 1, image.Height() - 1);
  const double ax = std::clamp(fx - x0, 0.0, 1.0), ay = std::clamp(fy - y0, 0.0, 1.0);
  const COLORREF c00 = image.PixelColour(x0, y0), c10 = image.PixelColour(x1, y0);
  const COLORREF c01 = image.PixelColour(x0, y1), c11 = image.PixelColour(x1, y1);
  // Blends along x in both rows, then between the rows: 100 and 200 with ax = 0.25 give 125. The
  // channel is passed as a function pointer, so GetRValue and its fellows must be functions, not
  // macros.
  auto mix = [&](int (*channel)(COLORREF)) {
    const double top = channel(c00) * (1 - ax) + channel(c10) * ax;
    const double bottom = channel(c01) * (1 - ax) + channel(c11) * ax;
    return static_cast<int>(std::lround(top * (1 - ay) + bottom * ay));
  };
  COLORREF mixed = RGB(mix(GetRValue), mix(GetGValue), mix(GetBValue));
  return ValueOfColour(image, mixed);
}

int TurnByAngle(RasterImage& image, int hundredths, int options, COLORREF fill) {
  const double radians = hundredths / 100.0 * std::numbers::pi / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  const int w = image.Width(), h = image.Height();
  int newW = w, newH = h;
  if (options & kRotateResize) {
    // The box around the turned image: 100 by 50 at 30 degrees needs 111.6 by 93.3 and gets 112 by
    // 94. The small subtraction keeps a rounding error just above a whole number from adding a
    // column or row.
    newW = static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-9));
    newH = static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-9));
  }
  RasterImage turned;
  if (const int result = turned.CreateLike(image, std::max(newW, 1), std::max(newH, 1)); result != kImageSuccess)
    return result;
  const std::uint32_t fillValue = ValueOfColour(image, fill);
  // Palette images take the nearest pixel even when resampling is asked, so they keep their own
  // indices.
  const bool resample = (options & kRotateResample) && image.BitsPerPixel() > 8;
  for (int y = 0; y < turned.Height(); ++y)
    for (int x = 0; x < turned.Width(); ++x) {
      // Back from the turned pixel's centre to the source (y grows downwards).
      const double dx = x + 0.5 - turned.Width() / 2.0, dy = y + 0.5 - turned.Height() / 2.0;
      // The inverse rotation about both centres. For a 4 by 4 image at 90 degrees, target (0, 0)
      // has dx = dy = -1.5 and lands on (0.5, 3.5), the bottom left pixel.
      const double sx = dx * c + dy * s + w / 2.0, sy = -dx * s + dy * c + h / 2.0;
      // Tested before the cast to int, which would turn -0.3 into 0 and smear the edge pixels
      // outwards.
      if (sx < 0 || sy < 0 || sx >= w || sy >= h) {
        turned.SetPixelValue(x, y, fillValue);
      } else if (resample) {
        turned.SetPixelValue(x, y, Blend(image, sx - 0.5, sy - 0.5));
      } else {
        turned.SetPixelValue(x, y, image.PixelValue(static_cast<int>(sx), static_cast<int>(sy)));
      }
    }
  image = std::move(turned);
  return kImageSuccess;
}

}  // namespace

int FlipImage(RasterImage& image) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  std::vector<std::uint8_t> spare(image.BytesPerLine());
  // Stops when the two rows meet, so the middle row of an odd height stays where it is.
  for (int top = 0, bottom = image.Height() - 1; top < bottom; ++top, --bottom) {
    std::memcpy(spare.data(), image.Row(top), spare.size());
    std::memcpy(image.Row(top), image.Row(bottom), spare.size());
    std::memcpy(image.Row(bottom), spare.data(), spare.size());
  }
  return kImageSuccess;
}

int MirrorImage(RasterImage& image) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  for (int y = 0; y < image.Height(); ++y)
    for (int left = 0, right = image.Width() - 1; left < right; ++left, --right) {
      // Swaps values, not bytes, so that depths with several pixels in a byte work too.
      const std::uint32_t v = image.PixelValue(left, y);
      image.SetPixelValue(left, y, image.PixelValue(right, y));
      image.SetPixelValue(right, y, v);
    }
  return kImageSuccess;
}

int RotateImage(RasterImage& image, int hundredths, int options, COLORREF fill) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  const int angle = NormalisedAngle(hundredths);
  if (angle == 0) return kImageSuccess;
  // A half turn keeps width and height, so it needs no kRotateResize. A quarter turn without that
  // flag goes to TurnByAngle, which keeps the old size and cuts off what falls outside.
  if (angle == 18000) return TurnExactly(image, 2);
  if ((options & kRotateResize) && angle % 9000 == 0) return TurnExactly(image, angle / 9000);
  return TurnByAngle(image, angle, options, fill);
}

int ResizeImage(RasterImage& image, int width, int height, ResizeMethod method) {
  if (image.IsEmpty() || width <= 0 || height <= 0) return kImageInvalidParameter;
  if (width == image.Width() && height == image.Height()) return kImageSuccess;
  RasterImage sized;
  if (const int result = sized.CreateLike(image, width, height); result != kImageSuccess) return result;
  const double scaleX = static_cast<double>(image.Width()) / width;
  const double scaleY = static_cast<double>(image.Height()) / height;
  const bool resample = method == ResizeMethod::Resample && image.BitsPerPixel() > 8;
  for (int y = 0; y < height; ++y) {
    // Measures from pixel centres. Halving a width of 4 gives scale 2, so target 0 lies at 1.0:
    // Blend gets 0.5 and averages pixels 0 and 1, while the plain method takes pixel 1.
    const double sy = (y + 0.5) * scaleY;
    for (int x = 0; x < width; ++x) {
      const double sx = (x + 0.5) * scaleX;
      if (resample) {
        sized.SetPixelValue(x, y, Blend(image, sx - 0.5, sy - 0.5));
      } else {
        // The limit keeps a position rounded up to the full width or height inside the image.
        sized.SetPixelValue(x, y, image.PixelValue(std::min(static_cast<int>(sx), image.Width() - 1),
                                                   std::min(static_cast<int>(sy), image.Height() - 1)));
      }
    }
  }
  image = std::move(sized);
  return kImageSuccess;
}

int CropImage(RasterImage& image, const CRect& area) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  // The area is cut to the image, right and bottom being exclusive: -10 to 50 on a width of 100
  // keeps columns 0 to 49. An area wholly outside, or reversed, is refused.
  const int left = std::max<int>(area.left, 0), top = std::max<int>(area.top, 0);
  const int right = std::min<int>(area.right, image.Width()), bottom = std::min<int>(area.bottom, image.Height());
  if (right <= left || bottom <= top) return kImageInvalidParameter;
  RasterImage part;
  if (const int result = part.CreateLike(image, right - left, bottom - top); result != kImageSuccess) return result;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) part.SetPixelValue(x - left, y - top, image.PixelValue(x, y));
  image = std::move(part);
  return kImageSuccess;
}

}  // namespace platform
