#pragma once

// One drawing operation as a device context hands it to its backend: every
// coordinate in device pixels, every object resolved (pen width in pixels,
// pattern colours, font file and size). The recording backend keeps these,
// the raster backend paints them.

#include <memory>
#include <optional>
#include <vector>

#include "platform/fonts/FontFace.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/Region.h"
#include "platform/text/CString.h"

namespace platform {

struct DeviceCaps {
  int dpiX = 96;
  int dpiY = 96;
  int width = 0;           // pixels
  int height = 0;
  int bitsPerPixel = 32;
  int offsetX = 0;         // printable area inside the sheet, pixels
  int offsetY = 0;
  int physicalWidth = 0;   // whole sheet; 0: same as width
  int physicalHeight = 0;
};

struct PointF {
  double x = 0;
  double y = 0;
  bool operator==(const PointF&) const = default;
};

struct DevicePen {
  int style = PS_SOLID;          // PS_SOLID ... PS_NULL
  double width = 1;              // pixels; cosmetic pens are 1
  COLORREF colour = RGB(0, 0, 0);
  int endCap = PS_ENDCAP_ROUND;
  int join = PS_JOIN_ROUND;
  bool geometric = false;
  bool IsNull() const { return style == PS_NULL; }
  static DevicePen Solid(COLORREF c, int penStyle = PS_SOLID) {
    DevicePen pen;
    pen.style = penStyle;
    pen.colour = c;
    return pen;
  }
};

struct DeviceBrush {
  int style = BS_SOLID;          // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
  COLORREF colour = RGB(255, 255, 255);
  int hatch = HS_HORIZONTAL;
  // Pattern brushes: the tile with its colours resolved (a monochrome tile
  // takes the text colour for dark and the background colour for light pixels).
  std::shared_ptr<const PixelImage> pattern;
  bool IsNull() const { return style == BS_NULL; }
  static DeviceBrush Solid(COLORREF c) {
    DeviceBrush brush;
    brush.colour = c;
    return brush;
  }
};

struct DeviceFont {
  LOGFONTW logFont;
  std::shared_ptr<const FontFace> face;
  double pixelsPerEm = 0;     // device pixels
  double stretchX = 1;        // from a requested average width
  double escapement = 0;      // degrees, anticlockwise on the device
};

struct Figure {
  std::vector<PointF> points;
  bool closed = false;
};

enum class DrawKind {
  Polyline,       // MoveTo/LineTo runs and Polyline
  Polygon,
  Rectangle,
  RoundRect,
  Ellipse,
  Arc,
  Pie,
  Chord,
  FillRect,       // brush only, no pen
  InvertRect,
  Pixel,
  Path,           // FillPath, StrokePath, StrokeAndFillPath
  FillRegion,
  FrameRegion,
  InvertRegion,
  Text,
  Blit,
};

struct DrawCall {
  DrawKind kind = DrawKind::Polyline;
  CRect rect;                    // shape bounds, fill rectangle, blit target, text background
  std::vector<CPoint> points;    // vertices as given: line ends, polygon corners, arc ends
  std::vector<Figure> figures;   // the outline that gets painted
  bool fill = false;
  bool stroke = false;
  int fillMode = ALTERNATE;
  DevicePen pen;
  DeviceBrush brush;
  int rop2 = R2_COPYPEN;
  int bkMode = OPAQUE;
  COLORREF bkColour = RGB(255, 255, 255);
  COLORREF textColour = RGB(0, 0, 0);
  std::optional<Region> clip;    // device clip in force, none: whole device
  std::optional<Region> region;  // region operations
  CSize frame;                   // FrameRegion border width and height

  // Text: baseline start on the device, the advance of every character in
  // pixels along the escapement direction.
  CString text;
  DeviceFont font;
  PointF origin;
  std::vector<double> advances;
  bool opaqueBackground = false; // ETO_OPAQUE or OPAQUE mode: rect is filled first

  // Blit: pixels copied from a source (a snapshot), source rectangle in them.
  std::shared_ptr<const PixelImage> source;
  CRect sourceRect;
  unsigned rop3 = SRCCOPY;
  bool mirrorX = false;            // the source is copied flipped left to right
  bool mirrorY = false;            // ... top to bottom
  int stretchMode = BLACKONWHITE;  // HALFTONE scales smoothly, others take the nearest pixel
};

}  // namespace platform
