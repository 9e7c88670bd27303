#pragma once

#include "platform/gdi/DrawCall.h"
#include "platform/gdi/Geometry.h"

namespace platform {

// Logical <-> device transformation of a context:
// device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg.
class Mapping {
 public:
  // Returns the previous mode; unknown modes change nothing and return 0.
  // The fixed metric and English modes take their scale from the device.
  int SetMode(int mode, const DeviceCaps& caps);
  int Mode() const { return mode_; }

  CPoint SetWindowOrg(CPoint origin);
  CPoint SetViewportOrg(CPoint origin);
  // Extents change only in the isotropic and anisotropic modes (fixed modes
  // keep their scale); a zero extent is refused. Both return the previous one.
  CSize SetWindowExt(CSize extent);
  CSize SetViewportExt(CSize extent);

  CPoint WindowOrg() const { return windowOrg_; }
  CPoint ViewportOrg() const { return viewportOrg_; }
  CSize WindowExt() const { return windowExt_; }
  CSize ViewportExt() const { return viewportExt_; }

  double ScaleX() const { return static_cast<double>(viewportExt_.cx) / windowExt_.cx; }
  double ScaleY() const { return static_cast<double>(viewportExt_.cy) / windowExt_.cy; }

  PointF ToDevice(double x, double y) const;
  CPoint ToDevice(const CPoint& logical) const;
  CPoint ToLogical(const CPoint& device) const;
  // Rectangles map corner by corner (a flipped axis flips them).
  CRect ToDevice(const CRect& logical) const;
  CRect ToLogical(const CRect& device) const;

 private:
  void KeepAspect();

  int mode_ = 1;  // MM_TEXT
  CPoint windowOrg_;
  CPoint viewportOrg_;
  CSize windowExt_{1, 1};
  CSize viewportExt_{1, 1};
};

}  // namespace platform
