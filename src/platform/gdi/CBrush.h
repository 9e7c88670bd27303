#pragma once

#include <memory>

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/PixelImage.h"

class CBitmap;

class CBrush : public CGdiObject {
 public:
  struct Spec {
    int style = BS_SOLID;
    COLORREF colour = RGB(255, 255, 255);
    int hatch = HS_HORIZONTAL;
    std::shared_ptr<const platform::PixelImage> pattern;  // copied at creation
    bool monochrome = false;  // pattern colours come from the context
  };

  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }

  bool CreateSolidBrush(COLORREF colour);
  bool CreateHatchBrush(int hatch, COLORREF colour);
  // The bitmap is copied (at most its top-left 8 x 8 pixels make the tile).
  bool CreatePatternBrush(const CBitmap* bitmap);
  bool CreateBrushIndirect(int style, COLORREF colour, int hatch);

  Kind GetKind() const override { return Kind::Brush; }
  const Spec& GetSpec() const { return spec_; }

  static CBrush MakeStock(int style, COLORREF colour);

 protected:
  void Release() override { spec_ = {}; }

 private:
  Spec spec_;
};
