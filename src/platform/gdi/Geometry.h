/*
 * Supplies the coordinate arithmetic that mapping and painting share. The classes derive from the
 * plain records and add no data, so a record converts to its class by copying and a class can be
 * passed wherever the record is expected. Nearly all operations are constexpr integer arithmetic
 * on 32-bit fields without overflow checks, so callers have to keep sums and differences in range.
 * A rectangle may be inverted, with right left of left, until NormalizeRect is called.
 */
#pragma once

// Points, sizes and rectangles as the program's drawing and window code uses
// them. The plain records (POINT, SIZE, RECT) keep the 32-bit layout that
// records on disk hold; the framework classes add the operations.
// Rectangles are half-open: right and bottom lie just outside.

#include <algorithm>
#include <cstdint>

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
// Stops the build if a new member or padding would change the layout.
static_assert(sizeof(POINT) == 8);

struct SIZE {
  std::int32_t cx = 0;
  std::int32_t cy = 0;
};
static_assert(sizeof(SIZE) == 8);

struct RECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};
static_assert(sizeof(RECT) == 16);

class CSize : public SIZE {
 public:
  constexpr CSize() = default;
  constexpr CSize(int width, int height) : SIZE{width, height} {}
  constexpr CSize(const SIZE& s) : SIZE(s) {}
  constexpr bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

class CPoint : public POINT {
 public:
  constexpr CPoint() = default;
  constexpr CPoint(int px, int py) : POINT{px, py} {}
  constexpr CPoint(const POINT& p) : POINT(p) {}
  constexpr void Offset(int dx, int dy) { x += dx; y += dy; }
  constexpr bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
  constexpr CPoint operator+(const CSize& s) const { return {x + s.cx, y + s.cy}; }
  constexpr CPoint operator-(const CSize& s) const { return {x - s.cx, y - s.cy}; }
  // The difference of two points is a distance, hence a size; adding that size to the second point
  // gives back the first.
  constexpr CSize operator-(const CPoint& p) const { return {x - p.x, y - p.y}; }
  constexpr CPoint& operator+=(const CSize& s) { Offset(s.cx, s.cy); return *this; }
  constexpr CPoint& operator-=(const CSize& s) { Offset(-s.cx, -s.cy); return *this; }
};

class CRect : public RECT {
 public:
  constexpr CRect() = default;
  constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  constexpr CRect(const RECT& r) : RECT(r) {}
  constexpr CRect(const CPoint& topLeft, const CSize& size)
      : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
  // The corners are taken as given, not sorted, so a swapped pair yields an inverted rectangle.
  constexpr CRect(const CPoint& topLeft, const CPoint& bottomRight)
      : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

  // Needs no + 1 because right is exclusive; negative for an inverted rectangle.
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr CSize Size() const { return {Width(), Height()}; }
  constexpr CPoint TopLeft() const { return {left, top}; }
  constexpr CPoint BottomRight() const { return {right, bottom}; }
  // The division drops the fraction towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // An inverted rectangle counts as empty. Empty is wider than null: (5, 5, 5, 5) is empty but not
  // null.
  constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
  constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // With left 0 and right 10, x = 0 and x = 9 are inside and x = 10 is not, so adjoining
  // rectangles share no point.
  constexpr bool PtInRect(const POINT& p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }

  constexpr void SetRect(int l, int t, int r, int b) { *this = CRect(l, t, r, b); }
  constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // Each side moves, so the width changes by 2 * dx. Shrinking by more than half the width inverts
  // the rectangle.
  constexpr void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  constexpr void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
  // Wanted after mapping through a flipped axis, since the tests for emptiness and containment
  // treat an inverted rectangle as empty.
  constexpr void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // False and an empty rectangle when the two do not overlap.
  constexpr bool IntersectRect(const RECT& a, const RECT& b) {
    // The four edges are computed before any is stored, so either operand may be this rectangle.
    // Edges that merely touch, as 0..10 and 10..20, give 10..10, which is empty.
    SetRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    return true;
  }
  // An empty operand adds nothing.
  constexpr bool UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a);
    const CRect rb(b);
    if (ra.IsRectEmpty()) {
      *this = rb;
    } else if (rb.IsRectEmpty()) {
      *this = ra;
    } else {
      SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom));
    }
    // Reached with an empty result just when both operands were empty; the copied edges are then
    // cleared to zero.
    if (IsRectEmpty()) {
      SetRectEmpty();
      return false;
    }
    return true;
  }
  // Compares edges, so two empty rectangles at different places are unequal.
  constexpr bool operator==(const CRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// Colours to drawing calls are 0x00BBGGRR.
using COLORREF = std::uint32_t;
// Each component keeps its low 8 bits, so 256 wraps to 0. RGB(255, 128, 0) is 0x000080FF.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// CLR_INVALID splits into 255, 255, 255 like white, so it has to be ruled out before the
// components are read.
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
