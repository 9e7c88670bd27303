/*
 * Converts between logical and device coordinates by an origin shift and a scale per axis. SetMode
 * decides the scale for fixed modes, the extent setters decide it for the two scalable ones, and
 * KeepAspect then evens out the axes in isotropic mode. The conversions divide by the window
 * extents and, going back, by the viewport extents, so a zero extent must not get in.
 */
#include "platform/gdi/Mapping.h"

#include <cmath>
#include <cstdlib>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/RoundToInt.h"

namespace platform {
namespace {

// Logical units per inch of the fixed modes; y grows upwards in all of them.
int UnitsPerInch(int mode) {
  switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    // Zero marks a mode without a fixed scale and sends SetMode on to its last branch.
    default: return 0;
  }
}

}  // namespace

int Mapping::SetMode(int mode, const DeviceCaps& caps) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  const int previous = mode_;
  mode_ = mode;
  if (mode == MM_TEXT) {
    windowExt_ = viewportExt_ = CSize(1, 1);
  } else if (const int units = UnitsPerInch(mode)) {
    windowExt_ = CSize(units, units);
    // The negative height turns y upwards. At 96 dpi in MM_LOENGLISH, 100 logical units map to 96
    // pixels across, and y = 100 maps to 96 pixels above the origin.
    viewportExt_ = CSize(caps.dpiX, -caps.dpiY);
  } else if (mode == MM_ISOTROPIC && previous != MM_ANISOTROPIC) {
    // Entering a scalable mode keeps the current scale until extents are set.
    KeepAspect();
  }
  return previous;
}

CPoint Mapping::SetWindowOrg(CPoint origin) {
  const CPoint old = windowOrg_;
  windowOrg_ = origin;
  return old;
}

CPoint Mapping::SetViewportOrg(CPoint origin) {
  const CPoint old = viewportOrg_;
  viewportOrg_ = origin;
  return old;
}

CSize Mapping::SetWindowExt(CSize extent) {
  const CSize old = windowExt_;
  if (mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) return old;
  // A zero window extent would make the scale a division by zero, and a zero viewport extent would
  // do so in ToLogical.
  if (extent.cx == 0 || extent.cy == 0) return old;
  windowExt_ = extent;
  if (mode_ == MM_ISOTROPIC) KeepAspect();
  return old;
}

CSize Mapping::SetViewportExt(CSize extent) {
  const CSize old = viewportExt_;
  if (mode_ != MM_ISOTROPIC && mode_ != MM_ANISOTROPIC) return old;
  if (extent.cx == 0 || extent.cy == 0) return old;
  viewportExt_ = extent;
  if (mode_ == MM_ISOTROPIC) KeepAspect();
  return old;
}

// One logical unit is as long on both axes: the larger scale shrinks to the
// smaller, keeping each axis's direction.
void Mapping::KeepAspect() {
  const double sx = std::abs(ScaleX());
  const double sy = std::abs(ScaleY());
  if (sx == sy) return;
  if (sx > sy) {
    // The viewport extent gives way, not the window extent. Window 100 x 100 with viewport 200 x
    // 100 has scales 2 and 1, so the viewport width becomes 100.
    const int cx = RoundToInt(std::abs(windowExt_.cx) * sy);
    viewportExt_.cx = viewportExt_.cx < 0 ? -cx : cx;
  } else {
    const int cy = RoundToInt(std::abs(windowExt_.cy) * sx);
    viewportExt_.cy = viewportExt_.cy < 0 ? -cy : cy;
  }
}

PointF Mapping::ToDevice(double x, double y) const {
  return {(x - windowOrg_.x) * ScaleX() + viewportOrg_.x, (y - windowOrg_.y) * ScaleY() + viewportOrg_.y};
}

CPoint Mapping::ToDevice(const CPoint& logical) const {
  // Rounding comes last, after scale and origin, so the error stays within one rounding step.
  const PointF p = ToDevice(logical.x, logical.y);
  return {RoundToInt(p.x), RoundToInt(p.y)};
}

CPoint Mapping::ToLogical(const CPoint& device) const {
  return {RoundToInt((device.x - viewportOrg_.x) / ScaleX() + windowOrg_.x),
          RoundToInt((device.y - viewportOrg_.y) / ScaleY() + windowOrg_.y)};
}

CRect Mapping::ToDevice(const CRect& logical) const {
  // In modes where y grows upwards the result has top and bottom swapped; callers that need an
  // ordered rectangle normalise it.
  return CRect(ToDevice(logical.TopLeft()), ToDevice(logical.BottomRight()));
}

CRect Mapping::ToLogical(const CRect& device) const {
  return CRect(ToLogical(device.TopLeft()), ToLogical(device.BottomRight()));
}

}  // namespace platform
