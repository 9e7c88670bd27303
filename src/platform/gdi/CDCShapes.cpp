// Lines, shapes, paths and regions of the device context.

#include <algorithm>
#include <cmath>

#include "platform/gdi/CDC.h"
#include "platform/gdi/ShapeGeometry.h"
#include "platform/gdi/SystemColors.h"

using platform::DrawCall;
using platform::DrawKind;
using platform::Figure;
using platform::PointF;

namespace {

PointF ToPointF(const CPoint& p) { return {double(p.x), double(p.y)}; }

// With edges on whole numbers, left 10 and right 13 take the centres 10.5, 11.5 and 12.5, so
// rectangles that share an edge neither overlap nor leave a gap.
Figure FilledRectFigure(const CRect& r) {
  // Filled areas take every pixel whose centre lies inside: left..right-1.
  return {{{double(r.left), double(r.top)},
           {double(r.right), double(r.top)},
           {double(r.right), double(r.bottom)},
           {double(r.left), double(r.bottom)}},
          true};
}

}  // namespace

// Takes a finished figure, already in device pixels. Clearing figureOpen_ makes the next LineTo
// start a figure of its own instead of adding points to this one.
void CDC::AddPathFigure(Figure figure) {
  path_.push_back(std::move(figure));
  figureOpen_ = false;
}

// Common end of the closed shapes. While a path is being recorded only the outline is kept; kind,
// bounds and fill are dropped, and pen and brush are chosen when the path is drawn.
void CDC::EmitShape(DrawKind kind, const CRect& deviceBounds, Figure figure, bool fill) {
  if (inPath_) {
    AddPathFigure(std::move(figure));
    return;
  }
  DrawCall call = MakeCall(kind);
  call.rect = deviceBounds;
  call.figures.push_back(std::move(figure));
  call.fill = fill && !call.brush.IsNull();
  call.stroke = !call.pen.IsNull();
  Emit(call);
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint old = state_.position;
  state_.position = CPoint(x, y);
  if (inPath_) {
    // Only the open figure ends here. The new one is created by the next LineTo, so several moves
    // in a row leave no empty figures behind.
    figureOpen_ = false;
  }
  return old;
}

bool CDC::LineTo(int x, int y) {
  // The position is stored in logical units and mapped at each use, so a mapping changed since
  // MoveTo also changes where the line starts.
  const CPoint from = state_.mapping.ToDevice(state_.position);
  const CPoint to = state_.mapping.ToDevice(CPoint(x, y));
  state_.position = CPoint(x, y);
  if (inPath_) {
    // The first line after a move begins a figure with its start point; later lines add just their
    // end point.
    if (!figureOpen_) {
      path_.push_back({{ToPointF(from)}, false});
      figureOpen_ = true;
    }
    // The last figure is the open one, because whatever else adds a figure also clears
    // figureOpen_.
    path_.back().points.push_back(ToPointF(to));
    return true;
  }
  DrawCall call = MakeCall(DrawKind::Polyline);
  call.points = {from, to};
  call.figures.push_back({{ToPointF(from), ToPointF(to)}, false});
  call.stroke = !call.pen.IsNull();
  Emit(call);
  return true;
}

// The current position is neither read nor changed; the line starts at the first point given.
bool CDC::Polyline(const POINT* points, int count) {
  if (!points || count < 2) return false;
  Figure figure;
  std::vector<CPoint> device;
  for (int i = 0; i < count; ++i) {
    device.push_back(state_.mapping.ToDevice(CPoint(points[i])));
    figure.points.push_back(ToPointF(device.back()));
  }
  if (inPath_) {
    AddPathFigure(std::move(figure));
    return true;
  }
  DrawCall call = MakeCall(DrawKind::Polyline);
  call.points = std::move(device);
  call.figures.push_back(std::move(figure));
  call.stroke = !call.pen.IsNull();
  Emit(call);
  return true;
}

bool CDC::Polygon(const POINT* points, int count) {
  if (!points || count < 2) return false;
  Figure figure;
  // The closed flag supplies the edge from the last point to the first, so the first point is not
  // repeated.
  figure.closed = true;
  std::vector<CPoint> device;
  for (int i = 0; i < count; ++i) {
    device.push_back(state_.mapping.ToDevice(CPoint(points[i])));
    figure.points.push_back(ToPointF(device.back()));
  }
  if (inPath_) {
    AddPathFigure(std::move(figure));
    return true;
  }
  DrawCall call = MakeCall(DrawKind::Polygon);
  call.points = std::move(device);
  call.figures.push_back(std::move(figure));
  call.fill = !call.brush.IsNull();
  call.stroke = !call.pen.IsNull();
  Emit(call);
  return true;
}

bool CDC::PolyBezier(const POINT* points, int count) {
  // A curve chain needs one start point and three more per segment: 4, 7, 10 and so on.
  if (!points || count < 4 || (count - 1) % 3 != 0) return false;
  Figure figure;
  std::vector<CPoint> device;
  for (int i = 0; i < count; ++i) device.push_back(state_.mapping.ToDevice(CPoint(points[i])));
  figure.points.push_back(ToPointF(device[0]));
  // Each segment is flattened into 24 straight pieces, so four points give a figure of 25.
  constexpr int kSteps = 24;
  // Segments share their end points: with seven points, i takes the values 0 and 3, and point 3
  // ends the first segment and starts the second.
  for (int i = 0; i + 3 < count; i += 3) {
    const PointF p0 = ToPointF(device[i]), p1 = ToPointF(device[i + 1]);
    const PointF p2 = ToPointF(device[i + 2]), p3 = ToPointF(device[i + 3]);
    // Counting from 1 avoids repeating the segment's start, which is already in the figure. At the
    // last step t is 1 and u is 0, which lands on p3.
    for (int s = 1; s <= kSteps; ++s) {
      const double t = double(s) / kSteps, u = 1 - t;
      figure.points.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                               u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
    }
  }
  if (inPath_) {
    AddPathFigure(std::move(figure));
    return true;
  }
  DrawCall call = MakeCall(DrawKind::Polyline);
  // The call carries the mapped control points here and the flattened curve in its figure.
  call.points = std::move(device);
  call.figures.push_back(std::move(figure));
  call.stroke = !call.pen.IsNull();
  Emit(call);
  return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  // A mapping with a flipped axis, or corners given in reverse, can swap the edges; the figure is
  // built from ordered ones.
  device.NormalizeRect();
  EmitShape(DrawKind::Rectangle, device, platform::RectangleFigure(device), true);
  return true;
}

bool CDC::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  device.NormalizeRect();
  // Corner sizes are lengths, so only the size of the scale counts and not its sign: a width of 10
  // at scale -0.5 becomes 5 pixels.
  const int w = static_cast<int>(std::lround(cornerWidth * std::abs(state_.mapping.ScaleX())));
  const int h = static_cast<int>(std::lround(cornerHeight * std::abs(state_.mapping.ScaleY())));
  EmitShape(DrawKind::RoundRect, device, platform::RoundRectFigure(device, w, h), true);
  return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  device.NormalizeRect();
  EmitShape(DrawKind::Ellipse, device, platform::EllipseFigure(device), true);
  return true;
}

namespace {

// Kinds other than Pie and Chord give an open curve.
platform::ArcClosure ClosureOf(DrawKind kind) {
  if (kind == DrawKind::Pie) return platform::ArcClosure::Pie;
  if (kind == DrawKind::Chord) return platform::ArcClosure::Chord;
  return platform::ArcClosure::Open;
}

}  // namespace

// Arc does not go through EmitShape because its call also carries the mapped start and end points
// and asks for no fill.
bool CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  const CPoint start = state_.mapping.ToDevice(CPoint(x1, y1));
  const CPoint end = state_.mapping.ToDevice(CPoint(x2, y2));
  device.NormalizeRect();
  Figure figure = platform::ArcFigure(device, start, end, ClosureOf(DrawKind::Arc));
  if (inPath_) {
    AddPathFigure(std::move(figure));
    return true;
  }
  DrawCall call = MakeCall(DrawKind::Arc);
  call.rect = device;
  call.points = {start, end};
  call.figures.push_back(std::move(figure));
  call.stroke = !call.pen.IsNull();
  Emit(call);
  return true;
}

bool CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  const CPoint start = state_.mapping.ToDevice(CPoint(x1, y1));
  const CPoint end = state_.mapping.ToDevice(CPoint(x2, y2));
  device.NormalizeRect();
  // The start and end points go into the figure only; the call itself receives the bounds.
  EmitShape(DrawKind::Pie, device, platform::ArcFigure(device, start, end, ClosureOf(DrawKind::Pie)), true);
  return true;
}

bool CDC::Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  const CPoint start = state_.mapping.ToDevice(CPoint(x1, y1));
  const CPoint end = state_.mapping.ToDevice(CPoint(x2, y2));
  device.NormalizeRect();
  EmitShape(DrawKind::Chord, device, platform::ArcFigure(device, start, end, ClosureOf(DrawKind::Chord)), true);
  return true;
}

// There is no path branch here, so the fill goes to Emit even between BeginPath and EndPath. The
// same holds for the other calls below that build their DrawCall directly.
void CDC::FillRect(const RECT* rect, CBrush* brush) {
  if (!rect || !brush || !brush->GetSafeHandle()) return;
  CRect device = state_.mapping.ToDevice(CRect(*rect));
  device.NormalizeRect();
  DrawCall call = MakeCall(DrawKind::FillRect);
  // Replaces the selected brush in this call only; the context's own selection is not touched.
  call.brush = ResolveBrush(brush->GetSpec());
  call.rop2 = R2_COPYPEN;  // filling ignores the mix mode
  call.rect = device;
  call.figures.push_back(FilledRectFigure(device));
  call.fill = !call.brush.IsNull();
  Emit(call);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour) {
  // The colour travels in a temporary brush that lives until FillRect returns, so nothing has to
  // be selected or restored.
  CBrush brush(colour);
  FillRect(rect, &brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  const CRect rect(x, y, x + cx, y + cy);
  FillSolidRect(&rect, colour);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush) {
  if (!rect || !brush || !brush->GetSafeHandle()) return;
  CRect device = state_.mapping.ToDevice(CRect(*rect));
  device.NormalizeRect();
  CRect inner = device;
  // Deflating after the mapping keeps the frame one device pixel wide at any scale. A 10 by 10
  // rectangle loses its inner 8 by 8, leaving 36 pixels.
  inner.DeflateRect(1, 1);
  DrawCall call = MakeCall(DrawKind::FillRegion);
  call.brush = ResolveBrush(brush->GetSpec());
  call.rop2 = R2_COPYPEN;
  call.rect = device;
  call.region = platform::Region::Combine(platform::Region::FromRect(device), platform::Region::FromRect(inner),
                                          RGN_DIFF);
  call.fill = !call.brush.IsNull();
  Emit(call);
}

void CDC::InvertRect(const RECT* rect) {
  if (!rect) return;
  CRect device = state_.mapping.ToDevice(CRect(*rect));
  device.NormalizeRect();
  DrawCall call = MakeCall(DrawKind::InvertRect);
  call.rect = device;
  call.figures.push_back(FilledRectFigure(device));
  call.fill = true;
  Emit(call);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight) {
  if (!rect) return;
  const CRect r(*rect);
  // The top and left strips stop one unit short, leaving the top right and bottom left corners to
  // the second colour. At width 10 the top covers 0 to 8 and the right strip covers 9. The strips
  // are one logical unit thick, unlike FrameRect's.
  FillSolidRect(r.left, r.top, r.Width() - 1, 1, topLeft);
  FillSolidRect(r.left, r.top, 1, r.Height() - 1, topLeft);
  FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
  FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
}

void CDC::DrawFocusRect(const RECT* rect) {
  if (!rect) return;
  CRect device = state_.mapping.ToDevice(CRect(*rect));
  device.NormalizeRect();
  DrawCall call = MakeCall(DrawKind::Rectangle);
  // A dotted frame inverted onto the picture: drawing it again removes it.
  call.pen = platform::DevicePen::Solid(RGB(255, 255, 255), PS_DOT);
  // Removing the frame relies on the same rectangle under the same mapping, so that the second
  // drawing hits the same pixels.
  call.rop2 = R2_XORPEN;
  call.rect = device;
  call.figures.push_back(platform::RectangleFigure(device));
  call.stroke = true;
  Emit(call);
}

bool CDC::DrawFrameControl(RECT* rect, unsigned type, unsigned state) {
  // Only push buttons are drawn; for other types or states the caller gets false and rect stays
  // unchanged.
  if (!rect || type != DFC_BUTTON || !(state & DFCS_BUTTONPUSH)) return false;
  const COLORREF kFace = GetSysColor(COLOR_3DFACE);
  const COLORREF kLight = GetSysColor(COLOR_3DHILIGHT);
  const COLORREF kShadow = GetSysColor(COLOR_3DSHADOW);
  const COLORREF kDarkShadow = GetSysColor(COLOR_3DDKSHADOW);
  CRect r(*rect);
  const bool pushed = (state & DFCS_PUSHED) != 0;
  // The face goes first because the two bevel rings are painted over its edge.
  FillSolidRect(&r, kFace);
  // The outer ring is light at the top left when raised, and dark all round when pushed.
  Draw3dRect(&r, pushed ? kDarkShadow : kLight, kDarkShadow);
  r.DeflateRect(1, 1);
  Draw3dRect(&r, pushed ? kShadow : kFace, kShadow);
  r.DeflateRect(1, 1);
  // The rectangle has been deflated twice by now: 0,0,80,24 is handed back as 2,2,78,22.
  if (state & DFCS_ADJUSTRECT) *rect = r;
  return true;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
  const CPoint device = state_.mapping.ToDevice(CPoint(x, y));
  DrawCall call = MakeCall(DrawKind::Pixel);
  call.points = {device};
  // Masking drops the top byte, leaving plain red, green and blue. Pen and brush both get the
  // colour, overriding the selected ones.
  call.pen = platform::DevicePen::Solid(colour & 0x00FFFFFF);
  call.rop2 = R2_COPYPEN;
  // The rectangle is one device pixel, however large a logical unit is.
  call.rect = CRect(device.x, device.y, device.x + 1, device.y + 1);
  call.figures.push_back(FilledRectFigure(call.rect));
  call.fill = true;
  call.brush = platform::DeviceBrush::Solid(colour & 0x00FFFFFF);
  Emit(call);
  // This is the colour asked for, not one read back from the surface.
  return colour & 0x00FFFFFF;
}

COLORREF CDC::GetPixel(int x, int y) const {
  if (!surface_) return CLR_INVALID;
  const auto colour = surface_->Pixel(state_.mapping.ToDevice(CPoint(x, y)));
  // A surface that has no colour to give for the point is reported like a missing surface.
  return colour ? *colour : CLR_INVALID;
}

// --- Paths ---------------------------------------------------------------

bool CDC::BeginPath() {
  // Starting again discards whatever was recorded before, including a finished path not yet drawn.
  inPath_ = true;
  pathDone_ = false;
  figureOpen_ = false;
  path_.clear();
  return true;
}

bool CDC::EndPath() {
  if (!inPath_) return false;
  inPath_ = false;
  // Only a path ended here can be drawn; DrawPath refuses one that is still being recorded.
  pathDone_ = true;
  figureOpen_ = false;
  return true;
}

bool CDC::AbortPath() {
  inPath_ = pathDone_ = figureOpen_ = false;
  path_.clear();
  return true;
}

bool CDC::CloseFigure() {
  if (!inPath_ || path_.empty()) return false;
  // Marks the latest figure. The current position stays where it was, so the next LineTo starts a
  // new figure from there.
  path_.back().closed = true;
  figureOpen_ = false;
  return true;
}

bool CDC::DrawPath(bool fill, bool stroke) {
  if (!pathDone_) return false;
  // Pen, brush and mix mode are those in force now, not those at the time of recording. The
  // figures were mapped when recorded, so later mapping changes do not move them.
  DrawCall call = MakeCall(DrawKind::Path);
  call.figures = std::move(path_);
  if (fill) {
    // Filling closes every figure.
    for (Figure& f : call.figures) f.closed = true;
  }
  call.fill = fill && !call.brush.IsNull();
  call.stroke = stroke && !call.pen.IsNull();
  // Drawing uses the path up: a second FillPath or StrokePath returns false until another path is
  // recorded. The clear also gives the moved-from vector a known, empty state.
  path_.clear();
  pathDone_ = false;
  Emit(call);
  return true;
}

bool CDC::FillPath() { return DrawPath(true, false); }
bool CDC::StrokePath() { return DrawPath(false, true); }
bool CDC::StrokeAndFillPath() { return DrawPath(true, true); }

// --- Regions -------------------------------------------------------------

bool CDC::FillRgn(const CRgn* region, CBrush* brush) {
  if (!region || !region->GetSafeHandle() || !brush || !brush->GetSafeHandle()) return false;
  DrawCall call = MakeCall(DrawKind::FillRegion);
  call.brush = ResolveBrush(brush->GetSpec());
  call.rop2 = R2_COPYPEN;
  // Regions are already in device pixels, so they are passed on without mapping.
  call.region = region->GetRegion();
  call.rect = call.region->Box();
  call.fill = !call.brush.IsNull();
  Emit(call);
  return true;
}

bool CDC::PaintRgn(const CRgn* region) {
  if (!region || !region->GetSafeHandle()) return false;
  // Unlike FillRgn, this keeps the brush and mix mode that MakeCall took from the context.
  DrawCall call = MakeCall(DrawKind::FillRegion);
  call.region = region->GetRegion();
  call.rect = call.region->Box();
  call.fill = !call.brush.IsNull();
  Emit(call);
  return true;
}

bool CDC::FrameRgn(const CRgn* region, CBrush* brush, int width, int height) {
  if (!region || !region->GetSafeHandle() || !brush || !brush->GetSafeHandle()) return false;
  DrawCall call = MakeCall(DrawKind::FrameRegion);
  call.brush = ResolveBrush(brush->GetSpec());
  call.rop2 = R2_COPYPEN;
  call.region = region->GetRegion();
  call.rect = call.region->Box();
  // The region is in pixels but the frame's width and height are logical, so they are scaled here.
  // The minimum of 1 keeps a thin frame visible: width 1 at scale 0.25 rounds to 0 and is raised
  // to 1.
  call.frame = CSize(std::max(1, static_cast<int>(std::lround(width * std::abs(state_.mapping.ScaleX())))),
                     std::max(1, static_cast<int>(std::lround(height * std::abs(state_.mapping.ScaleY())))));
  call.fill = !call.brush.IsNull();
  Emit(call);
  return true;
}

bool CDC::InvertRgn(const CRgn* region) {
  if (!region || !region->GetSafeHandle()) return false;
  DrawCall call = MakeCall(DrawKind::InvertRegion);
  call.region = region->GetRegion();
  call.rect = call.region->Box();
  // Inverting needs no brush, so fill is set without testing for a null one.
  call.fill = true;
  Emit(call);
  return true;
}
