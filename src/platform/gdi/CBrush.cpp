/*
 * Turns each kind of brush request into one Spec, which a device context copies when the brush is
 * selected. A creator checks its arguments before it replaces spec_, so a refused request leaves
 * the old one.
 */
#include "platform/gdi/CBrush.h"

#include <algorithm>

#include "platform/gdi/CBitmap.h"

bool CBrush::CreateSolidBrush(COLORREF colour) {
  // The mask drops the top byte of the colour, leaving the three colour bytes.
  spec_ = {BS_SOLID, colour & 0x00FFFFFF, HS_HORIZONTAL, nullptr, false};
  MarkCreated();
  return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF colour) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return false;
  spec_ = {BS_HATCHED, colour & 0x00FFFFFF, hatch, nullptr, false};
  MarkCreated();
  return true;
}

bool CBrush::CreatePatternBrush(const CBitmap* bitmap) {
  if (!bitmap || !bitmap->Pixels()) return false;
  const platform::PixelImage& source = *bitmap->Pixels();
  const int w = std::min(8, source.Width());
  const int h = std::min(8, source.Height());
  // The tile is a copy, so later drawing into the bitmap does not change the brush. A 16 x 4
  // bitmap gives an 8 x 4 tile.
  auto tile = std::make_shared<platform::PixelImage>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) tile->SetPixel(x, y, source.Pixel(x, y));
  }
  spec_ = {BS_PATTERN, 0, HS_HORIZONTAL, std::move(tile), bitmap->IsMonochrome()};
  MarkCreated();
  return true;
}

bool CBrush::CreateBrushIndirect(int style, COLORREF colour, int hatch) {
  switch (style) {
    case BS_SOLID: return CreateSolidBrush(colour);
    case BS_HATCHED: return CreateHatchBrush(hatch, colour);
    case BS_NULL:
      spec_ = {BS_NULL, 0, HS_HORIZONTAL, nullptr, false};
      MarkCreated();
      return true;
    // Pattern brushes are refused here too: they need a bitmap, which these arguments cannot
    // carry.
    default: return false;
  }
}

CBrush CBrush::MakeStock(int style, COLORREF colour) {
  CBrush brush;
  brush.CreateBrushIndirect(style, colour, 0);
  brush.MarkStock();
  return brush;
}
