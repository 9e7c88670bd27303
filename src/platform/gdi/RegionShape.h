#pragma once

// What a region is made of, for the backends that draw it.

#include <memory>
#include <vector>

#include "platform/gdi/Region.h"

namespace platform {

struct Region::Shape {
  enum class Op { Rect, Ellipse, Figures, And, Or, Xor, Diff };
  Op op = Op::Rect;
  CRect bounds;                                  // Rect and Ellipse (normalised, not empty)
  std::vector<std::vector<CPoint>> figures;      // Figures: closed, three corners or more
  int fillMode = 0;                              // Figures: ALTERNATE or WINDING
  std::shared_ptr<const Shape> a, b;             // the operands of a combination
  CRect box;                                     // smallest rectangle of its pixels, as far as known
};

}  // namespace platform
