/*
 * Builds regions as trees of shapes and answers pixel tests by walking them. Each node carries a
 * box that rejects outside pixels before any geometry or operand is looked at. Nodes are const
 * once a region holds them, so combinations share their operands' nodes and moving a region
 * replaces its tree with a shifted copy. A null shape stands for the empty region, which the
 * factories and Combine return when the box comes out empty.
 */
#include "platform/gdi/Region.h"

#include <cstdint>

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/RegionShape.h"

namespace platform {
namespace {

using Shape = Region::Shape;

// A box of more pixels than this is not searched pixel by pixel: a
// combination then keeps the box its operands give, and is not judged one
// rectangle.
constexpr std::int64_t kRegionScanLimit = std::int64_t{1} << 22;

// Widened to 64 bits before multiplying, so the area of a large box cannot overflow int and slip
// under the scan limit.
std::int64_t RegionArea(const CRect& box) {
  return box.IsRectEmpty() ? 0 : std::int64_t{box.Width()} * box.Height();
}

// Even-odd or winding test of a pixel centre against the closed figures.
bool RegionFiguresContain(const Shape& shape, double x, double y) {
  // Counts the edges crossed by a ray running right from the point, downward ones as +1 and upward
  // ones as -1. Inside two nested squares drawn in the same direction both counts are 2: WINDING
  // holds the point, ALTERNATE does not.
  int winding = 0;
  int crossings = 0;
  for (const auto& figure : shape.figures) {
    const size_t count = figure.size();
    for (size_t i = 0; i < count; ++i) {
      const CPoint& p = figure[i];
      const CPoint& q = figure[(i + 1) % count];
      // Both ends on one side of the ray means no crossing. This also drops horizontal edges, so
      // the division below never has a zero divisor.
      if ((p.y <= y) == (q.y <= y)) continue;
      const double along = (y - p.y) / static_cast<double>(q.y - p.y);
      if (p.x + along * (static_cast<double>(q.x) - p.x) > x) {
        ++crossings;
        winding += q.y > p.y ? 1 : -1;
      }
    }
  }
  return shape.fillMode == WINDING ? winding != 0 : (crossings & 1) != 0;
}

bool RegionShapeContains(const Shape& shape, int px, int py) {
  if (!shape.box.PtInRect(CPoint(px, py))) return false;
  const double x = px + 0.5;
  const double y = py + 0.5;
  switch (shape.op) {
    case Shape::Op::Rect: return shape.bounds.PtInRect(CPoint(px, py));
    case Shape::Op::Ellipse: {
      // The radii are not zero, since FromEllipse refuses an empty box. In bounds (0, 0, 4, 4),
      // pixel (0, 0) gives 0.5625 + 0.5625 = 1.125 and is out; pixel (1, 0) gives 0.0625 + 0.5625
      // = 0.625 and is in.
      const double rx = shape.bounds.Width() / 2.0;
      const double ry = shape.bounds.Height() / 2.0;
      const double dx = (x - (shape.bounds.left + rx)) / rx;
      const double dy = (y - (shape.bounds.top + ry)) / ry;
      return dx * dx + dy * dy < 1.0;
    }
    case Shape::Op::Figures: return RegionFiguresContain(shape, x, y);
    case Shape::Op::And: return RegionShapeContains(*shape.a, px, py) && RegionShapeContains(*shape.b, px, py);
    case Shape::Op::Or: return RegionShapeContains(*shape.a, px, py) || RegionShapeContains(*shape.b, px, py);
    case Shape::Op::Xor: return RegionShapeContains(*shape.a, px, py) != RegionShapeContains(*shape.b, px, py);
    case Shape::Op::Diff: return RegionShapeContains(*shape.a, px, py) && !RegionShapeContains(*shape.b, px, py);
  }
  return false;
}

bool RegionRowHolds(const Shape& shape, int y, int left, int right) {
  for (int x = left; x < right; ++x)
    if (RegionShapeContains(shape, x, y)) return true;
  return false;
}

bool RegionColumnHolds(const Shape& shape, int x, int top, int bottom) {
  for (int y = top; y < bottom; ++y)
    if (RegionShapeContains(shape, x, y)) return true;
  return false;
}

// The smallest box of the pixels the shape holds within `box`.
CRect RegionTightBox(const Shape& shape, CRect box) {
  if (RegionArea(box) == 0 || RegionArea(box) > kRegionScanLimit) return box;
  while (box.top < box.bottom && !RegionRowHolds(shape, box.top, box.left, box.right)) ++box.top;
  while (box.bottom > box.top && !RegionRowHolds(shape, box.bottom - 1, box.left, box.right)) --box.bottom;
  // Past this point some row holds a pixel, so the column loops below need no bounds check: each
  // stops at that pixel's column at the latest.
  if (box.IsRectEmpty()) return CRect();
  while (!RegionColumnHolds(shape, box.left, box.top, box.bottom)) ++box.left;
  while (!RegionColumnHolds(shape, box.right - 1, box.top, box.bottom)) --box.right;
  return box;
}

// Copies the whole tree, operands included, because other regions may share its nodes. Bounds, box
// and figures must all move together, as the pixel test reads the box along with the geometry.
std::shared_ptr<const Shape> RegionTranslated(const Shape& shape, int dx, int dy) {
  auto moved = std::make_shared<Shape>(shape);
  moved->bounds.OffsetRect(dx, dy);
  moved->box.OffsetRect(dx, dy);
  for (auto& figure : moved->figures)
    for (CPoint& p : figure) p.Offset(dx, dy);
  if (shape.a) moved->a = RegionTranslated(*shape.a, dx, dy);
  if (shape.b) moved->b = RegionTranslated(*shape.b, dx, dy);
  return moved;
}

}  // namespace

Region Region::FromRect(const CRect& rect) {
  CRect r = rect;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return Region();
  auto shape = std::make_shared<Shape>();
  shape->op = Shape::Op::Rect;
  shape->bounds = shape->box = r;
  return Region(std::move(shape));
}

Region Region::FromEllipse(const CRect& bounds) {
  CRect r = bounds;
  r.NormalizeRect();
  if (r.IsRectEmpty()) return Region();
  auto shape = std::make_shared<Shape>();
  shape->op = Shape::Op::Ellipse;
  shape->bounds = shape->box = r;
  return Region(std::move(shape));
}

Region Region::FromPolygon(const std::vector<CPoint>& points, int fillMode) {
  return FromFigures({points}, fillMode);
}

Region Region::FromFigures(const std::vector<std::vector<CPoint>>& figures, int fillMode) {
  auto shape = std::make_shared<Shape>();
  shape->op = Shape::Op::Figures;
  shape->fillMode = fillMode == WINDING ? WINDING : ALTERNATE;
  bool first = true;
  for (const auto& figure : figures) {
    // Fewer than three corners enclose nothing; skipping them here also keeps them from stretching
    // the box.
    if (figure.size() < 3) continue;
    shape->figures.push_back(figure);
    for (const CPoint& p : figure) {
      // The first accepted corner seeds the box; otherwise the default box would take part in the
      // minimum and maximum.
      if (first) shape->box = CRect(p.x, p.y, p.x, p.y);
      first = false;
      shape->box.left = std::min(shape->box.left, p.x);
      shape->box.top = std::min(shape->box.top, p.y);
      // The largest coordinate already works as an exclusive edge: with a corner at x = 10, the
      // last pixel that can lie inside is 9, whose centre is 9.5.
      shape->box.right = std::max(shape->box.right, p.x);
      shape->box.bottom = std::max(shape->box.bottom, p.y);
    }
  }
  if (shape->box.IsRectEmpty()) return Region();
  return Region(std::move(shape));
}

// Null operands are settled in each case before any shape is dereferenced. RGN_COPY has no case of
// its own and reaches the default, as does an unknown mode.
Region Region::Combine(const Region& a, const Region& b, int mode) {
  Shape::Op op;
  CRect box;
  switch (mode) {
    case RGN_AND:
      if (!a.shape_ || !b.shape_) return Region();
      // An intersection of rectangles is a rectangle.
      if (a.shape_->op == Shape::Op::Rect && b.shape_->op == Shape::Op::Rect) {
        box.IntersectRect(a.shape_->bounds, b.shape_->bounds);
        return FromRect(box);
      }
      op = Shape::Op::And;
      box.IntersectRect(a.shape_->box, b.shape_->box);
      break;
    case RGN_OR:
    case RGN_XOR:
      if (!a.shape_) return b;
      if (!b.shape_) return a;
      op = mode == RGN_OR ? Shape::Op::Or : Shape::Op::Xor;
      box.UnionRect(a.shape_->box, b.shape_->box);
      break;
    case RGN_DIFF:
      if (!a.shape_ || !b.shape_) return a;
      op = Shape::Op::Diff;
      // A difference only takes pixels away, so the box of a bounds the result.
      box = a.shape_->box;
      break;
    default: return a;
  }
  if (box.IsRectEmpty()) return Region();
  auto shape = std::make_shared<Shape>();
  shape->op = op;
  shape->a = a.shape_;
  shape->b = b.shape_;
  // The box must be set before tightening, since the pixel test rejects everything outside it and
  // the scan would find nothing in a default box.
  shape->box = box;
  // The union of two tight boxes is tight; the other combinations may hold less.
  if (op != Shape::Op::Or) shape->box = RegionTightBox(*shape, box);
  // Tightening may find no pixel at all, as when a small region is combined with itself by
  // RGN_XOR.
  if (shape->box.IsRectEmpty()) return Region();
  return Region(std::move(shape));
}

bool Region::IsEmpty() const { return !shape_; }

bool Region::Contains(const CPoint& pixel) const { return shape_ && RegionShapeContains(*shape_, pixel.x, pixel.y); }

CRect Region::Box() const { return shape_ ? shape_->box : CRect(); }

int Region::Kind() const {
  if (!shape_) return NULLREGION;
  if (shape_->op == Shape::Op::Rect) return SIMPLEREGION;
  // A shape that fills its box is one rectangle, whatever made it.
  const CRect& box = shape_->box;
  // Up to the limit the box is tested pixel by pixel until one is missing. Rectangles (0, 0, 5,
  // 10) and (5, 0, 10, 10) joined by RGN_OR fill their box and so count as SIMPLEREGION.
  if (RegionArea(box) > kRegionScanLimit) return COMPLEXREGION;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x)
      if (!RegionShapeContains(*shape_, x, y)) return COMPLEXREGION;
  return SIMPLEREGION;
}

void Region::Offset(int dx, int dy) {
  if (shape_) shape_ = RegionTranslated(*shape_, dx, dy);
}

}  // namespace platform
