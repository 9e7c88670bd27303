#include "platform/gdi/Region.h"

#include <QPolygonF>
#include <cmath>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/RegionPath.h"

namespace platform {
namespace {

QPolygonF ToPolygon(const std::vector<CPoint>& points) {
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CPoint& p : points) polygon << QPointF(p.x, p.y);
  return polygon;
}

// Combined paths keep holes: even-odd gives the wrong answer after a union,
// so results are simplified to non-overlapping outlines.
QPainterPath Normalised(const QPainterPath& path) { return path.simplified(); }

}  // namespace

Region::Region() : impl_(std::make_unique<Impl>()) {}
Region::Region(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Region::~Region() = default;
Region::Region(const Region& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
Region& Region::operator=(const Region& other) {
  if (this != &other) *impl_ = *other.impl_;
  return *this;
}
Region::Region(Region&& other) noexcept : impl_(std::make_unique<Impl>()) { std::swap(impl_, other.impl_); }
Region& Region::operator=(Region&& other) noexcept {
  std::swap(impl_, other.impl_);
  return *this;
}

Region Region::FromRect(const CRect& rect) {
  auto impl = std::make_unique<Impl>();
  CRect r = rect;
  r.NormalizeRect();
  if (!r.IsRectEmpty()) impl->path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
  return Region(std::move(impl));
}

Region Region::FromEllipse(const CRect& bounds) {
  auto impl = std::make_unique<Impl>();
  CRect r = bounds;
  r.NormalizeRect();
  if (!r.IsRectEmpty()) impl->path.addEllipse(QRectF(r.left, r.top, r.Width(), r.Height()));
  impl->rectangular = false;
  return Region(std::move(impl));
}

Region Region::FromPolygon(const std::vector<CPoint>& points, int fillMode) {
  return FromFigures({points}, fillMode);
}

Region Region::FromFigures(const std::vector<std::vector<CPoint>>& figures, int fillMode) {
  auto impl = std::make_unique<Impl>();
  impl->path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  for (const auto& figure : figures) {
    if (figure.size() < 3) continue;
    impl->path.addPolygon(ToPolygon(figure));
    impl->path.closeSubpath();
  }
  impl->rectangular = false;
  return Region(std::move(impl));
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  auto impl = std::make_unique<Impl>();
  const QPainterPath& pa = a.impl_->path;
  const QPainterPath& pb = b.impl_->path;
  switch (mode) {
    case RGN_AND: impl->path = Normalised(pa.intersected(pb)); break;
    case RGN_OR: impl->path = Normalised(pa.united(pb)); break;
    case RGN_DIFF: impl->path = Normalised(pa.subtracted(pb)); break;
    case RGN_XOR: impl->path = Normalised(pa.subtracted(pb).united(pb.subtracted(pa))); break;
    default: *impl = *a.impl_; return Region(std::move(impl));
  }
  // An intersection of rectangles is a rectangle; anything else is judged by shape.
  impl->rectangular = mode == RGN_AND && a.impl_->rectangular && b.impl_->rectangular;
  return Region(std::move(impl));
}

bool Region::IsEmpty() const { return Box().IsRectEmpty(); }

bool Region::Contains(const CPoint& pixel) const {
  return impl_->path.contains(QPointF(pixel.x + 0.5, pixel.y + 0.5));
}

CRect Region::Box() const {
  const QRectF box = impl_->path.boundingRect();
  if (box.isEmpty()) return CRect();
  // Pixels whose centres the shape covers.
  const CRect r(static_cast<int>(std::ceil(box.left() - 0.5)), static_cast<int>(std::ceil(box.top() - 0.5)),
                static_cast<int>(std::ceil(box.right() - 0.5)), static_cast<int>(std::ceil(box.bottom() - 0.5)));
  return r.IsRectEmpty() ? CRect() : r;
}

int Region::Kind() const {
  if (IsEmpty()) return NULLREGION;
  if (impl_->rectangular) return SIMPLEREGION;
  // A shape that fills its box is one rectangle, whatever made it.
  const CRect box = Box();
  QPainterPath boxPath;
  boxPath.addRect(QRectF(box.left, box.top, box.Width(), box.Height()));
  return boxPath.subtracted(impl_->path).isEmpty() ? SIMPLEREGION : COMPLEXREGION;
}

void Region::Offset(int dx, int dy) { impl_->path.translate(dx, dy); }

}  // namespace platform
