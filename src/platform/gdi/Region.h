#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Geometry.h"

namespace platform {

// An area of the device: rectangles, ellipses and polygons combined.
// A pixel belongs to it when the pixel's centre lies inside, so a rectangle
// holds its left and top edges and not its right and bottom ones.
class Region {
 public:
  Region();  // empty
  ~Region();
  Region(const Region& other);
  Region& operator=(const Region& other);
  Region(Region&&) noexcept;
  Region& operator=(Region&&) noexcept;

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

  struct Impl;
  const Impl& Data() const { return *impl_; }

 private:
  explicit Region(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
