#pragma once

#include <memory>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/PixelImage.h"

class CDC;

// A bitmap object: its pixels are shared with the memory context it is
// selected into, so drawing there lands in the bitmap.
class CBitmap : public CGdiObject {
 public:
  CBitmap() = default;

  // Rows of `bits` are padded to 16 bits, as bitmap objects keep them;
  // 1-bit rows: a set bit is white. bits may be null (black).
  bool CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits);
  // Same depth as the device (32 bits), black.
  bool CreateCompatibleBitmap(CDC* dc, int width, int height);
  // From the pixels of a device-independent bitmap.
  bool CreateFromDib(const BITMAPINFO& info, const void* bits);
  // Numbered resource bitmaps (patterns, icon strips) are built by their
  // users from their bytes with CreateBitmap or CreateFromDib.

  int GetBitmap(BITMAP* out) const;
  CSize GetSize() const;
  int BitsPerPixel() const { return bitsPerPixel_; }
  bool IsMonochrome() const { return bitsPerPixel_ == 1; }

  const std::shared_ptr<platform::PixelImage>& Pixels() const { return pixels_; }

  Kind GetKind() const override { return Kind::Bitmap; }

 protected:
  void Release() override {
    pixels_.reset();
    bitsPerPixel_ = 0;
  }

 private:
  std::shared_ptr<platform::PixelImage> pixels_;
  int bitsPerPixel_ = 0;
};
