// Block transfers of the device context.

#include <algorithm>
#include <cstring>

#include "platform/gdi/CDC.h"
#include "platform/gdi/DibPixels.h"

using platform::DrawCall;
using platform::DrawKind;
using platform::PixelImage;

namespace {

// Whether the ternary operation's result depends on the source: its truth
// table (bit p*4 + s*2 + d of the code byte) differs between s = 0 and 1.
bool NeedsSource(unsigned rop) {
  // Bits 16 to 23 of the operation hold its code byte, the truth table tested below.
  const unsigned code = (rop >> 16) & 0xFF;
  // The mask 0x33 keeps bits 0, 1, 4 and 5, the results for s = 0; shifting by two brings the s =
  // 1 results onto the same places. SRCCOPY (code 0xCC) gives 0x33 against 0 and needs a source;
  // PATCOPY (0xF0) gives 0x30 twice and needs none.
  return ((code >> 2) & 0x33) != (code & 0x33);
}

// The part of an image inside a rectangle, as an image of its own.
std::shared_ptr<const PixelImage> Crop(const PixelImage& image, const CRect& area) {
  // Starting from white means that parts of the area outside the image come out white.
  auto out = std::make_shared<PixelImage>(area.Width(), area.Height(), RGB(255, 255, 255));
  for (int y = 0; y < area.Height(); ++y) {
    for (int x = 0; x < area.Width(); ++x) {
      if (image.Contains(area.left + x, area.top + y)) out->SetPixel(x, y, image.Pixel(area.left + x, area.top + y));
    }
  }
  return out;
}

}  // namespace

// Both rectangles arrive in device pixels with their direction intact. The direction is turned
// into mirror flags, and the backend gets normalised rectangles.
bool CDC::Blit(const CRect& target, const PixelImage& source, const CRect& sourceRect, unsigned rop) {
  CRect from = sourceRect;
  from.NormalizeRect();
  CRect to = target;
  to.NormalizeRect();
  if (from.IsRectEmpty() || to.IsRectEmpty()) return false;
  DrawCall call = MakeCall(DrawKind::Blit);
  call.rect = to;
  // An axis is mirrored only when exactly one side runs backwards: target 100 to 50 from source 0
  // to 50 flips, while two reversed sides cancel out.
  call.mirrorX = (target.right < target.left) != (sourceRect.right < sourceRect.left);
  call.mirrorY = (target.bottom < target.top) != (sourceRect.bottom < sourceRect.top);
  // The crop is a copy, so the call keeps its own pixels even when source and target are the same
  // surface. Its source rectangle therefore starts at 0,0.
  call.source = Crop(source, from);
  call.sourceRect = CRect(0, 0, from.Width(), from.Height());
  call.rop3 = rop;
  Emit(call);
  return true;
}

bool CDC::PatBlt(int x, int y, int width, int height, unsigned rop) {
  // Refusing source operations here means the null source and zero source extents passed on are
  // never used.
  if (NeedsSource(rop)) return false;
  return StretchBlt(x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

bool CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, unsigned rop) {
  // The extents are equal in logical units only; each context applies its own mapping, so the copy
  // can still scale.
  return StretchBlt(x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

bool CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, unsigned rop) {
  CRect target = state_.mapping.ToDevice(CRect(x, y, x + width, y + height));
  target.NormalizeRect();
  // Without a source there is nothing to mirror, so the normalised target is enough.
  if (!NeedsSource(rop)) {
    DrawCall call = MakeCall(DrawKind::Blit);
    call.rect = target;
    call.rop3 = rop;
    Emit(call);
    return true;
  }
  if (!source || !source->surface_ || !source->surface_->Pixels()) return false;
  const CRect from = source->state_.mapping.ToDevice(CRect(xSrc, ySrc, xSrc + srcWidth, ySrc + srcHeight));
  // The target is mapped again because Blit needs the direction that normalising removed above.
  return Blit(state_.mapping.ToDevice(CRect(x, y, x + width, y + height)), *source->surface_->Pixels(), from, rop);
}

// Blit works on rows counted from the top. In a bottom-up bitmap 100 rows high, ySrc 10 with
// srcHeight 20 gives top = 100 - 10 - 20 = 70.
int CDC::StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                       const void* bits, const BITMAPINFO* info, unsigned usage, unsigned rop) {
  if (!info || !bits || usage != DIB_RGB_COLORS) return 0;
  const auto pixels = platform::PixelsFromDib(*info, bits);
  if (!pixels) return 0;
  // Source rows of a bottom-up bitmap count from its last row.
  const int top = info->bmiHeader.biHeight > 0 ? pixels->Height() - ySrc - srcHeight : ySrc;
  const CRect target = state_.mapping.ToDevice(CRect(x, y, x + width, y + height));
  if (!Blit(target, *pixels, CRect(xSrc, top, xSrc + srcWidth, top + srcHeight), rop)) return 0;
  return srcHeight;
}

int CDC::GetDIBits(CBitmap* bitmap, unsigned startRow, unsigned rows, void* bits, BITMAPINFO* info,
                   unsigned /*usage*/) const {
  if (!bitmap || !bitmap->Pixels() || !info) return 0;
  const PixelImage& image = *bitmap->Pixels();
  BITMAPINFOHEADER header;
  // Depths other than 32 are delivered as 24 bits.
  const int bitCount = info->bmiHeader.biBitCount == 32 ? 32 : 24;
  const std::vector<std::uint8_t> all = platform::DibFromPixels(image, bitCount, header);
  // The caller's header is overwritten before bits is checked, so a call with null bits serves to
  // ask for the format and the row count.
  info->bmiHeader = header;
  if (!bits) return image.Height();
  const int stride = platform::DibStride(image.Width(), bitCount);
  const unsigned available = static_cast<unsigned>(image.Height());
  if (startRow >= available) return 0;
  // The request is cut to the rows that exist: startRow 90 and rows 20 of a 100-row image copy 10.
  // The buffer must hold that many rows of stride bytes.
  const unsigned count = std::min(rows, available - startRow);
  std::memcpy(bits, all.data() + static_cast<size_t>(startRow) * stride, static_cast<size_t>(count) * stride);
  return static_cast<int>(count);
}
