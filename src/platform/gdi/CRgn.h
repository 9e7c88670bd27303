#pragma once

#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/Region.h"

// Coordinates of regions are device pixels.
class CRgn : public CGdiObject {
 public:
  CRgn() = default;

  bool CreateRectRgn(int left, int top, int right, int bottom);
  bool CreateRectRgnIndirect(const RECT* rect);
  bool CreateEllipticRgn(int left, int top, int right, int bottom);
  // mode ALTERNATE or WINDING; fewer than 3 points make no region.
  bool CreatePolygonRgn(const POINT* points, int count, int mode);
  // This region becomes a op b (it must have been created); the kind of the result or RGN_ERROR.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  void SetRectRgn(int left, int top, int right, int bottom);

  bool PtInRegion(int x, int y) const;
  bool PtInRegion(const POINT& point) const { return PtInRegion(point.x, point.y); }
  int GetRgnBox(RECT* box) const;
  int OffsetRgn(int dx, int dy);

  const platform::Region& GetRegion() const { return region_; }
  Kind GetKind() const override { return Kind::Region; }

 protected:
  void Release() override { region_ = {}; }

 private:
  platform::Region region_;
};
