#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Geometry.h"

namespace platform {

// An area of the device: rectangles, ellipses and polygons combined.
// A pixel belongs to it when the pixel's centre lies inside, so a rectangle
// holds its left and top edges and not its right and bottom ones. It keeps
// the shapes and combinations it was made of (RegionShape.h), so that a
// test of one pixel costs the shapes' edges, whatever their size.
class Region {
 public:
  Region() = default;  // empty

  static Region FromRect(const CRect& rect);
  static Region FromEllipse(const CRect& bounds);
  // fillMode ALTERNATE (even-odd) or WINDING.
  static Region FromPolygon(const std::vector<CPoint>& points, int fillMode);
  // Closed figures in device units (flattened shapes of a path).
  static Region FromFigures(const std::vector<std::vector<CPoint>>& figures, int fillMode);

  // mode RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY (takes a).
  static Region Combine(const Region& a, const Region& b, int mode);

  bool IsEmpty() const;
  bool Contains(const CPoint& pixel) const;
  CRect Box() const;  // smallest rectangle of all its pixels; empty when none
  // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
  int Kind() const;
  void Offset(int dx, int dy);

  struct Shape;
  // What it was made of; null when empty.
  const std::shared_ptr<const Shape>& Root() const { return shape_; }

 private:
  explicit Region(std::shared_ptr<const Shape> shape) : shape_(std::move(shape)) {}
  std::shared_ptr<const Shape> shape_;
};

}  // namespace platform
