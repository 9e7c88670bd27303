/*
 * Turns rectangles, ellipses, rounded rectangles and arcs into lists of points. Bounds are
 * normalised and their right and bottom edges pulled in by one, so outlines run through the last
 * pixels inside. Curves are cut into straight segments by AddArc, with angles in radians counted
 * from the right.
 */
#include "platform/gdi/ShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

struct Ellipse {
  double cx, cy, rx, ry;
};

Ellipse Inscribed(const CRect& bounds) {
  CRect r = bounds;
  r.NormalizeRect();
  const double right = r.right - 1;
  const double bottom = r.bottom - 1;
  return {(r.left + right) / 2, (r.top + bottom) / 2, std::max(0.0, (right - r.left) / 2),
          std::max(0.0, (bottom - r.top) / 2)};
}

int Segments(const Ellipse& e, double sweep) {
  // For a circle this is twice the arc's length, so half of it gives about one segment per unit.
  // Radius 10 over a full turn gives 125.6, then 62, rounded up to 64.
  const double perimeter = (e.rx + e.ry) * sweep;
  // A multiple of four puts vertices on the axes, where the ellipse touches its box.
  return (std::clamp(static_cast<int>(perimeter / 2), 8, 1440) + 3) / 4 * 4;
}

// Angles are anticlockwise as seen: device y grows downwards.
PointF At(const Ellipse& e, double angle) {
  return {e.cx + e.rx * std::cos(angle), e.cy - e.ry * std::sin(angle)};
}

void AddArc(std::vector<PointF>& out, const Ellipse& e, double from, double sweep) {
  const int n = Segments(e, std::abs(sweep));
  for (int i = 0; i <= n; ++i) out.push_back(At(e, from + sweep * i / n));
}

}  // namespace

Figure RectangleFigure(const CRect& bounds) {
  CRect r = bounds;
  r.NormalizeRect();
  const double right = r.right - 1;
  const double bottom = r.bottom - 1;
  return {{{double(r.left), double(r.top)}, {right, double(r.top)}, {right, bottom}, {double(r.left), bottom}},
          true};
}

Figure EllipseFigure(const CRect& bounds) {
  Figure f;
  const Ellipse e = Inscribed(bounds);
  AddArc(f.points, e, 0, 2 * std::numbers::pi);
  f.points.pop_back();  // the closing point repeats the first
  f.closed = true;
  return f;
}

Figure RoundRectFigure(const CRect& bounds, int cornerWidth, int cornerHeight) {
  CRect r = bounds;
  r.NormalizeRect();
  const double rx = std::min(std::abs(cornerWidth) / 2.0, r.Width() / 2.0);
  const double ry = std::min(std::abs(cornerHeight) / 2.0, r.Height() / 2.0);
  const double right = r.right - 1;
  const double bottom = r.bottom - 1;
  constexpr double kQuarter = std::numbers::pi / 2;
  Figure f;
  // The corners follow the rising angle, so each arc's end is joined to the next one's start by a
  // straight side, and closing the figure adds the last side.
  AddArc(f.points, {right - rx, r.top + ry, rx, ry}, 0, kQuarter);
  AddArc(f.points, {r.left + rx, r.top + ry, rx, ry}, kQuarter, kQuarter);
  AddArc(f.points, {r.left + rx, bottom - ry, rx, ry}, 2 * kQuarter, kQuarter);
  AddArc(f.points, {right - rx, bottom - ry, rx, ry}, 3 * kQuarter, kQuarter);
  f.closed = true;
  return f;
}

Figure ArcFigure(const CRect& bounds, const CPoint& start, const CPoint& end, ArcClosure closure) {
  const Ellipse e = Inscribed(bounds);
  const double from = std::atan2(-(start.y - e.cy), start.x - e.cx);
  // Whole turns are added until the end lies past the start, which keeps the sweep anticlockwise.
  // A start at pi/2 and an end at 0 sweep 3/2 pi; equal angles give the full ellipse.
  double to = std::atan2(-(end.y - e.cy), end.x - e.cx);
  while (to <= from) to += 2 * std::numbers::pi;
  Figure f;
  AddArc(f.points, e, from, to - from);
  // With the centre as last point, closing draws both radii; without it, the closing line joins
  // the arc's ends.
  if (closure == ArcClosure::Pie) f.points.push_back({e.cx, e.cy});
  f.closed = closure != ArcClosure::Open;
  return f;
}

}  // namespace platform
