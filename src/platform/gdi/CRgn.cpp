/*
 * Wraps the platform region type in a GDI object with a created state. The creating methods
 * replace the stored region and mark the object created, while combining, moving and querying
 * first require that mark. Results are reported as the kind of the region, or RGN_ERROR when an
 * operand was not created.
 */
#include "platform/gdi/CRgn.h"

#include <vector>

#include "platform/gdi/GdiConstants.h"

bool CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  region_ = platform::Region::FromRect(CRect(left, top, right, bottom));
  MarkCreated();
  return true;
}

bool CRgn::CreateRectRgnIndirect(const RECT* rect) {
  return rect && CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

bool CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
  region_ = platform::Region::FromEllipse(CRect(left, top, right, bottom));
  MarkCreated();
  return true;
}

bool CRgn::CreatePolygonRgn(const POINT* points, int count, int mode) {
  if (!points || count < 3) return false;
  std::vector<CPoint> corners(points, points + count);
  region_ = platform::Region::FromPolygon(corners, mode);
  MarkCreated();
  return true;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  if (!GetSafeHandle() || !a || !a->GetSafeHandle()) return RGN_ERROR;
  if (mode != RGN_COPY && (!b || !b->GetSafeHandle())) return RGN_ERROR;
  // RGN_COPY needs no second region, so b may be null; the first one then stands in for it.
  region_ = platform::Region::Combine(a->region_, mode == RGN_COPY ? a->region_ : b->region_, mode);
  return region_.Kind();
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom) {
  region_ = platform::Region::FromRect(CRect(left, top, right, bottom));
  // Unlike CombineRgn and OffsetRgn, this also works on an object not yet created.
  MarkCreated();
}

bool CRgn::PtInRegion(int x, int y) const { return GetSafeHandle() && region_.Contains(CPoint(x, y)); }

int CRgn::GetRgnBox(RECT* box) const {
  if (!GetSafeHandle()) return RGN_ERROR;
  // The box is optional; a null pointer still gets the kind.
  if (box) *box = region_.Box();
  return region_.Kind();
}

int CRgn::OffsetRgn(int dx, int dy) {
  if (!GetSafeHandle()) return RGN_ERROR;
  region_.Offset(dx, dy);
  return region_.Kind();
}
