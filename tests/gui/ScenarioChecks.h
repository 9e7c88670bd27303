#pragma once

// Pixel helpers of the scenario tests.

#include <QImage>
#include <QRect>

class CDravikView;

namespace guitest {

// The view's pixels of a page rectangle in dots, at its zoom and scroll.
QRect ViewPixels(const CDravikView& view, int left, int top, int right, int bottom);
// Pixels darker than mid-grey inside `area` of `image`.
int DarkPixels(const QImage& image, const QRect& area);

}  // namespace guitest
