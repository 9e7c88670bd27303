#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Geometry.h"

struct LOGBRUSH {
  unsigned lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};

class CPen : public CGdiObject {
 public:
  // What a pen asks for, in logical units (width 0: one pixel whatever the mapping).
  struct Spec {
    int style = PS_SOLID;  // style, end cap, join and type bits
    int width = 0;
    COLORREF colour = RGB(0, 0, 0);
  };

  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }

  // False (and nothing created) for an unknown style or a negative width.
  bool CreatePen(int style, int width, COLORREF colour);
  // Geometric pens: style with PS_GEOMETRIC, end cap and join; the brush gives the colour.
  bool CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0,
                 const unsigned* styles = nullptr);

  Kind GetKind() const override { return Kind::Pen; }
  const Spec& GetSpec() const { return spec_; }

  static CPen MakeStock(int style, COLORREF colour);

 protected:
  void Release() override { spec_ = {}; }

 private:
  Spec spec_;
};
