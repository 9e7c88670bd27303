#pragma once

// Outlines of the rectangle-based shapes, in device pixels. Shapes take the
// rectangle's right and bottom as lying outside: the outline runs through
// the last pixel inside them.

#include <vector>

#include "platform/gdi/DrawCall.h"

namespace platform {

Figure RectangleFigure(const CRect& bounds);
Figure EllipseFigure(const CRect& bounds);
Figure RoundRectFigure(const CRect& bounds, int cornerWidth, int cornerHeight);

enum class ArcClosure { Open, Chord, Pie };
// Anticlockwise (as seen) from the ray to start to the ray to end; equal rays
// give the whole ellipse.
Figure ArcFigure(const CRect& bounds, const CPoint& start, const CPoint& end, ArcClosure closure);

}  // namespace platform
