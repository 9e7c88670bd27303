/*
 * Paints device-space drawing calls with QPainter, either into 32-bit pixels in memory or onto an
 * external paint device. Draw is the entry: text and in-memory blits have their own routines,
 * while other shapes are painted into a transparent scratch layer and then mixed onto the target
 * pixel by pixel. DrawText turns a string into one path and, for mix modes other than copy, hands
 * that path back to Draw as a shape. Glyph outlines and shapers are cached per surface, region
 * paths and scratch pixels per thread, so what those thread helpers return lasts until their next
 * use.
 */
#include "platform/gdi/PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/fonts/CharacterGlyph.h"
#include "platform/fonts/TextShaper.h"
#include "platform/gdi/RegionShape.h"

namespace platform {
namespace {

// COLORREF has red in its low byte, the reverse of Qt's packed colours, so the components are
// passed one by one.
QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A region's outline as the painter fills and clips with it. Combined paths
// keep holes: even-odd gives the wrong answer after a union, so results are
// simplified to non-overlapping outlines.
QPainterPath PainterShapePath(const Region::Shape& shape) {
  const CRect& r = shape.bounds;
  QPainterPath path;
  switch (shape.op) {
    case Region::Shape::Op::Rect: path.addRect(QRectF(r.left, r.top, r.Width(), r.Height())); return path;
    case Region::Shape::Op::Ellipse: path.addEllipse(QRectF(r.left, r.top, r.Width(), r.Height())); return path;
    case Region::Shape::Op::Figures:
      // The fill mode decides whether overlapping figures leave a hole (even-odd) or merge
      // (winding).
      path.setFillRule(shape.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
      for (const auto& figure : shape.figures) {
        QPolygonF polygon;
        polygon.reserve(static_cast<qsizetype>(figure.size()));
        for (const CPoint& p : figure) polygon << QPointF(p.x, p.y);
        path.addPolygon(polygon);
        path.closeSubpath();
      }
      return path;
    default: break;
  }
  // The remaining operations combine two child shapes, so both pointers have to be set; nesting is
  // followed by recursion.
  const QPainterPath a = PainterShapePath(*shape.a);
  const QPainterPath b = PainterShapePath(*shape.b);
  switch (shape.op) {
    case Region::Shape::Op::And: return a.intersected(b).simplified();
    case Region::Shape::Op::Or: return a.united(b).simplified();
    case Region::Shape::Op::Diff: return a.subtracted(b).simplified();
    // Exclusive or: what lies in a but not b, joined with what lies in b but not a.
    default: return a.subtracted(b).united(b.subtracted(a)).simplified();
  }
}

// The last region drawn with is kept: a clip stays the same over many calls.
const QPainterPath& PainterRegionPath(const Region& region) {
  // Holding the shape itself, not just its address, keeps it alive, so a new shape cannot turn up
  // at the same address and match the stale path.
  thread_local std::shared_ptr<const Region::Shape> shape;
  thread_local QPainterPath path;
  if (region.Root() != shape) {
    // A region without a root yields an empty path. The returned reference changes content when
    // another region is asked for on this thread.
    shape = region.Root();
    path = shape ? PainterShapePath(*shape) : QPainterPath();
  }
  return path;
}

// Thin lines are snapped to whole pixels, as device coordinates are whole
// numbers; the aliased rasteriser would otherwise truncate them.
QPainterPath FiguresPath(const std::vector<Figure>& figures, int fillMode, bool snap = false) {
  QPainterPath path;
  path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  const auto point = [snap](const PointF& p) {
    return snap ? QPointF(std::round(p.x), std::round(p.y)) : QPointF(p.x, p.y);
  };
  for (const Figure& figure : figures) {
    // A figure without points has no start for moveTo.
    if (figure.points.empty()) continue;
    path.moveTo(point(figure.points[0]));
    for (size_t i = 1; i < figure.points.size(); ++i) path.lineTo(point(figure.points[i]));
    if (figure.closed) path.closeSubpath();
  }
  return path;
}

QList<qreal> DashesOf(int style) {
  // Alternating dash and gap lengths in pixels; an empty list means an unbroken line.
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

QPen MakePen(const DevicePen& pen, COLORREF colour) {
  if (pen.IsNull()) return QPen(Qt::NoPen);
  QPen q(ToQColor(colour));
  // A cosmetic pen of width 1 or less takes the branch below, where its own cap and join are
  // ignored.
  if (pen.geometric || pen.width > 1) {
    q.setWidthF(pen.width);
    q.setCapStyle(pen.endCap == PS_ENDCAP_FLAT     ? Qt::FlatCap
                  : pen.endCap == PS_ENDCAP_SQUARE ? Qt::SquareCap
                                                   : Qt::RoundCap);
    q.setJoinStyle(pen.join == PS_JOIN_BEVEL ? Qt::BevelJoin : pen.join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
  } else {
    // One pixel, the last pixel of a line left out.
    q.setWidth(1);
    // Keeps the line one pixel wide whatever transformation the painter has.
    q.setCosmetic(true);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
  }
  const QList<qreal> dashes = DashesOf(pen.style);
  if (!dashes.isEmpty()) {
    QList<qreal> scaled;
    // Dash lengths are in pen widths.
    for (qreal d : dashes) scaled << d / std::max(1.0, q.widthF());
    // Qt multiplies the pattern by the pen width, so dividing first keeps the lengths in pixels:
    // 18 and 6 at width 3 become 6 and 2. The floor of 1 avoids dividing by zero for a zero-width
    // pen.
    q.setDashPattern(scaled);
  }
  return q;
}

Qt::BrushStyle HatchStyle(int hatch) {
  switch (hatch) {
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    // Covers HS_HORIZONTAL and any unknown hatch.
    default: return Qt::HorPattern;
  }
}

QBrush MakeBrush(const DeviceBrush& brush) {
  switch (brush.style) {
    case BS_NULL: return QBrush(Qt::NoBrush);
    case BS_HATCHED: return QBrush(ToQColor(brush.colour), HatchStyle(brush.hatch));
    case BS_PATTERN:
      if (brush.pattern && !brush.pattern->IsEmpty()) {
        const PixelImage& tile = *brush.pattern;
        // This image merely borrows the tile's memory.
        QImage image(reinterpret_cast<const uchar*>(tile.Bits()), tile.Width(), tile.Height(), tile.BytesPerLine(),
                     QImage::Format_RGB32);
        // The copy gives the brush pixels of its own, which remain valid if the tile goes away
        // first.
        return QBrush(image.copy());
      }
      return QBrush(Qt::NoBrush);
    default: return QBrush(ToQColor(brush.colour));
  }
}

// Combines whole pixels, with p the pen or brush colour and d the pixel already there. Red
// 0xFFFF0000 over white in R2_XORPEN gives 0x0000FFFF, and the last line restores the alpha to
// make cyan, 0xFF00FFFF.
std::uint32_t Rop2(int rop, std::uint32_t p, std::uint32_t d) {
  std::uint32_t r = d;
  switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(p | d); break;
    case R2_MASKNOTPEN: r = ~p & d; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = p ^ d; break;
    case R2_NOTMASKPEN: r = ~(p & d); break;
    case R2_MASKPEN: r = p & d; break;
    case R2_NOTXORPEN: r = ~(p ^ d); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = ~p | d; break;
    case R2_COPYPEN: r = p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = p | d; break;
    case R2_WHITE: r = 0xFFFFFFFF; break;
    default: r = p; break;
  }
  // Complements and exclusive ors clear or flip the alpha byte, so it is set to opaque here.
  return (r & 0x00FFFFFF) | 0xFF000000;
}

// A blit whose target is larger than this many surfaces (of at least the
// floor's pixels) is sampled rather than scaled whole.
constexpr std::int64_t kBlitScaleAreaFactor = 16;
// 4,194,304 pixels. Smaller surfaces count as this size, so scaling whole is allowed up to 16
// times that, 67,108,864 pixels or 256 MiB.
constexpr std::int64_t kBlitScaleAreaFloor = 1 << 22;

// Like Rop2 with a third operand: s is the source, p the pattern and d the destination.
std::uint32_t Rop3(unsigned rop, std::uint32_t s, std::uint32_t p, std::uint32_t d) {
  std::uint32_t r = s;
  switch (rop) {
    case SRCCOPY: r = s; break;
    case SRCPAINT: r = s | d; break;
    case SRCAND: r = s & d; break;
    case SRCINVERT: r = s ^ d; break;
    case SRCERASE: r = s & ~d; break;
    case NOTSRCCOPY: r = ~s; break;
    case NOTSRCERASE: r = ~(s | d); break;
    case MERGEPAINT: r = ~s | d; break;
    case PATCOPY: r = p; break;
    case PATINVERT: r = p ^ d; break;
    case DSTINVERT: r = ~d; break;
    case BLACKNESS: r = 0; break;
    case WHITENESS: r = 0xFFFFFFFF; break;
    default: {
      // Any other operation from its truth table, bit by bit.
      const unsigned code = (rop >> 16) & 0xFF;
      r = 0;
      // The 24 colour bits suffice, as the alpha byte is overwritten below.
      for (int bit = 0; bit < 24; ++bit) {
        // The index is pattern * 4 + source * 2 + destination. A table byte of 0xC0 has entries 6
        // and 7 set, so the result is 1 where pattern and source both are.
        const unsigned index = (((p >> bit) & 1) << 2) | (((s >> bit) & 1) << 1) | ((d >> bit) & 1);
        r |= static_cast<std::uint32_t>((code >> index) & 1) << bit;
      }
      break;
    }
  }
  return (r & 0x00FFFFFF) | 0xFF000000;
}

}  // namespace

// Both maps are keyed by face address and drop no entries, so a face has to outlive the surface
// that drew with it. Map nodes do not move, which keeps returned references valid while more
// glyphs are added.
struct PainterSurface::Cache {
  std::map<std::pair<const FontFace*, unsigned>, QPainterPath> glyphs;
  std::map<const FontFace*, std::shared_ptr<const TextShaper>> shapers;

  // Null when HarfBuzz cannot read the face: its text then goes character by character.
  const TextShaper* Shaper(const FontFace& face) {
    auto [it, added] = shapers.try_emplace(&face);
    // A failed open is stored as null too, so it is not tried again for each string.
    if (added) it->second = TextShaper::Open(face.Path(), face.FaceIndex());
    return it->second.get();
  }

  const QPainterPath& Glyph(const FontFace& face, unsigned glyph) {
    auto [it, added] = glyphs.try_emplace({&face, glyph});
    // A glyph without an outline, such as a space, is remembered as an empty path.
    if (!added) return it->second;
    QPainterPath& path = it->second;
    // Paths stay in font units with y upwards; DrawText scales and flips them, so one entry serves
    // every text size.
    path.setFillRule(Qt::WindingFill);
    for (const OutlineElement& e : face.Outline(glyph)) {
      switch (e.kind) {
        case OutlineElement::Kind::MoveTo: path.moveTo(e.x[0], e.y[0]); break;
        case OutlineElement::Kind::LineTo: path.lineTo(e.x[0], e.y[0]); break;
        case OutlineElement::Kind::QuadTo: path.quadTo(e.x[0], e.y[0], e.x[1], e.y[1]); break;
        case OutlineElement::Kind::CubicTo: path.cubicTo(e.x[0], e.y[0], e.x[1], e.y[1], e.x[2], e.y[2]); break;
        case OutlineElement::Kind::Close: path.closeSubpath(); break;
      }
    }
    return path;
  }
};

// Draws into pixels in memory. The size in the capabilities is read from the target whenever
// asked; just the resolution is stored.
PainterSurface::PainterSurface(std::shared_ptr<PixelImage> target, int dpiX, int dpiY)
    : target_(std::move(target)), cache_(std::make_unique<Cache>()) {
  caps_.dpiX = dpiX;
  caps_.dpiY = dpiY;
}

// Draws onto a device the caller owns and has to keep alive; its capabilities are taken as given.
PainterSurface::PainterSurface(QPaintDevice* device, DeviceCaps caps)
    : device_(device), caps_(caps), cache_(std::make_unique<Cache>()) {}

// Defined here because the unique_ptr can delete Cache just where that type is complete.
PainterSurface::~PainterSurface() = default;

// The cache survives the change, as its outlines do not depend on the target.
void PainterSurface::SetTarget(std::shared_ptr<PixelImage> target) { target_ = std::move(target); }

DeviceCaps PainterSurface::Caps() const {
  DeviceCaps caps = caps_;
  if (target_) {
    caps.width = target_->Width();
    caps.height = target_->Height();
  }
  return caps;
}

std::optional<COLORREF> PainterSurface::Pixel(const CPoint& device) const {
  // Outside the target, or without one, there is no colour to report; an external device is not
  // read back.
  if (!target_ || !target_->Contains(device.x, device.y)) return std::nullopt;
  return target_->Pixel(device.x, device.y);
}

namespace {

void FillWithBrush(QPainter& p, const QPainterPath& path, const DrawCall& call, bool invert) {
  if (invert) {
    // The colour is irrelevant: Draw mixes inversions with R2_NOT, which looks at the destination
    // alone. White merely marks the covered pixels.
    p.fillPath(path, QBrush(Qt::white));
    return;
  }
  // Gaps between hatch lines take the background colour in opaque mode.
  if (call.brush.style == BS_HATCHED && call.bkMode == OPAQUE) p.fillPath(path, ToQColor(call.bkColour));
  p.fillPath(path, MakeBrush(call.brush));
}

// The outline and fill of a call, painted with full coverage into a
// transparent layer over `area`; the layer then goes onto the target pixel
// by pixel through the mix mode, so every pixel is mixed once.
// A layer over this thread's scratch pixels, grown as needed and kept: a
// shape drawn allocates nothing, where a layer of its own per call cost a
// fresh mapping of memory for every large shape. Valid until the next call.
QImage ScratchLayer(const QSize& size) {
  thread_local std::vector<std::uint32_t> pixels;
  // Widened before multiplying, so a large area does not overflow int.
  const size_t count = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
  if (pixels.size() < count) pixels.resize(count);
  // The image borrows the thread's buffer and still shows earlier drawing, so the user has to
  // clear it first. Rows are packed at 4 bytes a pixel.
  return QImage(reinterpret_cast<uchar*>(pixels.data()), size.width(), size.height(), size.width() * 4,
                QImage::Format_ARGB32);
}

QImage PaintLayer(const DrawCall& call, const QRect& area) {
  QImage layer = ScratchLayer(area.size());
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  // Without smoothing a pixel is either covered or not, which is what the alpha test in Draw
  // relies on.
  p.setRenderHint(QPainter::Antialiasing, false);
  // Shapes keep their surface coordinates: with the area at (100, 50), pixel (103, 52) lands at
  // (3, 2) of the layer. The clip is set after this so that it shifts too.
  p.translate(-area.x(), -area.y());
  if (call.clip) p.setClipPath(PainterRegionPath(*call.clip));

  const bool invert = call.kind == DrawKind::InvertRect || call.kind == DrawKind::InvertRegion;
  if (call.kind == DrawKind::FillRegion || call.kind == DrawKind::InvertRegion || call.kind == DrawKind::FrameRegion) {
    // A copy, since the reference belongs to a cache that another region may overwrite. These
    // three kinds need call.region to be set.
    const QPainterPath region = PainterRegionPath(*call.region);
    if (call.kind == DrawKind::FrameRegion) {
      // The band of the given width just inside the region's border.
      p.setClipPath(region, call.clip ? Qt::IntersectClip : Qt::ReplaceClip);
      // A stroke is centred on the border, so it is twice the frame width and the clip removes the
      // outer half: a frame of 3 is stroked with 6 and leaves 3 inside.
      QPen band(MakeBrush(call.brush), 2.0 * std::max(call.frame.cx, call.frame.cy));
      band.setJoinStyle(Qt::MiterJoin);
      p.strokePath(region, band);
    } else {
      FillWithBrush(p, region, call, invert);
    }
    return layer;
  }

  const QPainterPath path = FiguresPath(call.figures, call.fillMode);
  // The fill precedes the stroke so that the outline stays on top.
  if (call.fill) FillWithBrush(p, path, call, invert);
  if (call.stroke) {
    const bool thin = !call.pen.geometric && call.pen.width <= 1;
    // Just one-pixel lines are snapped; wide strokes and the fill keep their fractional positions.
    const QPainterPath line = thin ? FiguresPath(call.figures, call.fillMode, true) : path;
    if (call.pen.style >= PS_DASH && call.pen.style <= PS_DASHDOTDOT && call.bkMode == OPAQUE) {
      // Gaps of a broken line take the background colour.
      DevicePen gapPen = call.pen;
      gapPen.style = PS_SOLID;
      // A solid line in the background colour goes down first and the dashes are drawn over it,
      // leaving the colour visible in the gaps.
      p.strokePath(line, MakePen(gapPen, call.bkColour));
    }
    p.strokePath(line, MakePen(call.pen, call.pen.colour));
  }
  return layer;
}

QRect ShapeArea(const DrawCall& call) {
  QRectF box;
  if (call.region) {
    box = PainterRegionPath(*call.region).boundingRect();
  } else {
    box = FiguresPath(call.figures, call.fillMode).boundingRect();
  }
  // Room for the pen outside the outline plus 2 pixels for rounding and snapping: a pen of width 3
  // gives a margin of 5.
  const int margin = static_cast<int>(std::ceil(call.pen.width)) + 2;
  return box.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

}  // namespace

void PainterSurface::Draw(const DrawCall& call) {
  // A surface that has both a device and a target draws to the target.
  if (device_ && !target_) {
    // External paint devices take copy mode only: the Qt host draws views
    // into pixels in memory and shows those.
    if (call.kind == DrawKind::Text) {
      DrawText(call, *device_);
    } else if (call.kind == DrawKind::Blit) {
      if (!call.source) return;
      const PixelImage& src = *call.source;
      const QImage image(reinterpret_cast<const uchar*>(src.Bits()), src.Width(), src.Height(), src.BytesPerLine(),
                         QImage::Format_RGB32);
      QPainter p(device_);
      if (call.clip) p.setClipPath(PainterRegionPath(*call.clip));
      p.drawImage(QRect(call.rect.left, call.rect.top, call.rect.Width(), call.rect.Height()), image,
                  QRect(call.sourceRect.left, call.sourceRect.top, call.sourceRect.Width(), call.sourceRect.Height()));
    } else {
      // Only what lands on the device is painted: a shape far larger than
      // the view would otherwise need a layer of its own size.
      const QRect area = ShapeArea(call).intersected(QRect(0, 0, device_->width(), device_->height()));
      if (area.isEmpty()) return;
      QPainter p(device_);
      // Transparent pixels of the layer leave the device as it was.
      p.drawImage(area.topLeft(), PaintLayer(call, area));
    }
    return;
  }
  if (!target_ || target_->IsEmpty()) return;

  // Wraps the target's own memory, so text painted into it needs no copying back.
  QImage image(reinterpret_cast<uchar*>(target_->Bits()), target_->Width(), target_->Height(),
               target_->BytesPerLine(), QImage::Format_RGB32);
  const QRect bounds(0, 0, target_->Width(), target_->Height());

  if (call.kind == DrawKind::Text) {
    DrawText(call, image);
    return;
  }
  if (call.kind == DrawKind::Blit) {
    DrawBlit(call);
    return;
  }

  // Clipping to the surface bounds the layer's size and keeps the row arithmetic below inside the
  // target.
  const QRect area = ShapeArea(call).intersected(bounds);
  if (area.isEmpty()) return;
  const QImage layer = PaintLayer(call, area);
  // Inversion overrides the mix mode of the call.
  const int rop = (call.kind == DrawKind::InvertRect || call.kind == DrawKind::InvertRegion) ? R2_NOT : call.rop2;
  for (int y = 0; y < area.height(); ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(layer.constScanLine(y));
    std::uint32_t* dst = target_->Bits() + static_cast<size_t>(area.y() + y) * target_->Width() + area.x();
    for (int x = 0; x < area.width(); ++x) {
      // Uncovered pixels have to be skipped, as modes such as R2_NOT or R2_BLACK would change them
      // whatever the layer holds.
      if ((src[x] >> 24) == 0) continue;
      dst[x] = Rop2(rop, src[x], dst[x]);
    }
  }
}

void PainterSurface::DrawText(const DrawCall& call, QPaintDevice& image) {
  const DeviceFont& font = call.font;
  if (!font.face) return;
  const FaceMetrics& m = font.face->Metrics();
  // Font units to pixels: 16 pixels per em with 2048 units gives 1/128, so 1024 units become 8
  // pixels.
  const double scale = font.pixelsPerEm / m.unitsPerEm;
  // Handed to QTransform::rotate, so it is in degrees, unlike the tenths in lfEscapement.
  const double angle = font.escapement;

  QPainterPath glyphs;
  glyphs.setFillRule(Qt::WindingFill);
  // Position along the baseline from the text origin; at the end it is the length of underline and
  // strikeout.
  double pen = 0;
  const std::u32string points = ToCodePoints(call.text);
  // Shaping is tried just for text that needs it; a null shaper leads to the loop over characters.
  const TextShaper* shaper = NeedsShaping(points) ? cache_->Shaper(*font.face) : nullptr;
  if (shaper != nullptr) {
    // Joined, reordered and placed as the face's rules set it; the text
    // keeps the width its layout gave it for underlines.
    double at = 0;
    for (const ShapedGlyph& g : shaper->Shape(points)) {
      QTransform t;
      t.translate(at + g.xOffset * scale * font.stretchX, -g.yOffset * scale);
      // The transform added last applies first: the glyph is scaled and flipped, then moved. The
      // minus turns font y, which grows upwards, into device y.
      t.scale(scale * font.stretchX, -scale);
      glyphs.addPath(t.map(cache_->Glyph(*font.face, g.glyph)));
      at += g.advance * scale * font.stretchX;
    }
    // Glyphs were placed by the shaper's advances, but the lines take their length from the
    // advances of the call.
    for (const double advance : call.advances) pen += advance;
  }
  for (size_t i = 0; shaper == nullptr && i < call.text.size(); ++i) {
    char32_t c = call.text[i];
    const bool pair = c >= 0xD800 && c < 0xDC00 && i + 1 < call.text.size() && call.text[i + 1] >= 0xDC00 &&
                      call.text[i + 1] < 0xE000;
    // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (call.text[i + 1] - 0xDC00);
    // The low half draws nothing, as its pair was drawn at the high half, yet its advance is still
    // added below.
    if (!(c >= 0xDC00 && c < 0xE000)) {
      // A character the face lacks is drawn from the face that has it.
      const CharacterGlyph g = GlyphForCharacter(*font.face, c);
      const double units = scale * g.UnitsScale(*font.face);
      QTransform t;
      t.translate(pen, 0);
      t.scale(units * font.stretchX, -units);
      glyphs.addPath(t.map(cache_->Glyph(*g.face, g.glyph)));
    }
    // One advance belongs to each UTF-16 unit; a missing one counts as zero.
    pen += i < call.advances.size() ? call.advances[i] : 0;
  }
  if (font.logFont.lfUnderline) {
    const double thick = std::max(1.0, m.underlineThickness * scale);
    // Centred on the underline position, with a thickness of at least one pixel. Position -200 and
    // thickness 100 at scale 1/100 give a top edge 1.5 pixels below the baseline.
    glyphs.addRect(QRectF(0, -m.underlinePosition * scale - thick / 2, pen, thick));
  }
  if (font.logFont.lfStrikeOut) {
    const double thick = std::max(1.0, m.strikeoutThickness * scale);
    glyphs.addRect(QRectF(0, -m.strikeoutPosition * scale - thick / 2, pen, thick));
  }

  QTransform place;
  // Rotation applies first, about the start of the baseline, and the move to the origin follows;
  // swapping the two would swing the text around the surface corner.
  place.translate(call.origin.x, call.origin.y);
  place.rotate(-angle);  // anticlockwise as seen
  const QPainterPath ink = place.map(glyphs);

  QPainter p(&image);
  if (call.clip) p.setClipPath(PainterRegionPath(*call.clip));
  // Soft edges blend with the background, which suits copy mode alone.
  p.setRenderHint(QPainter::Antialiasing, call.rop2 == R2_COPYPEN);
  if (call.fill) p.fillRect(QRect(call.rect.left, call.rect.top, call.rect.Width(), call.rect.Height()), ToQColor(call.bkColour));
  if (call.opaqueBackground && !call.fill) {
    // The background outline is filled with hard edges, then the smoothing for the glyphs is
    // restored.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillPath(FiguresPath(call.figures, ALTERNATE), ToQColor(call.bkColour));
    p.setRenderHint(QPainter::Antialiasing, call.rop2 == R2_COPYPEN);
  }
  if (call.rop2 == R2_COPYPEN) {
    p.fillPath(ink, ToQColor(call.textColour));
    return;
  }
  p.end();
  // Other mix modes: full coverage through the mix, like the shapes.
  DrawCall shape = call;
  // No longer Text, or Draw would come straight back here without end. Clip and mix mode carry
  // over from the copied call.
  shape.kind = DrawKind::Path;
  // The figures held the background outline, which is already painted; the ink replaces it.
  shape.figures.clear();
  // Flattens the curves into polygons, which is what a figure can hold.
  for (const QPolygonF& polygon : ink.toFillPolygons()) {
    Figure f;
    for (const QPointF& q : polygon) f.points.push_back({q.x(), q.y()});
    f.closed = true;
    shape.figures.push_back(std::move(f));
  }
  shape.fill = true;
  shape.stroke = false;
  shape.fillMode = WINDING;
  shape.brush = DeviceBrush::Solid(call.textColour);
  shape.bkMode = TRANSPARENT;
  Draw(shape);
}

void PainterSurface::DrawBlit(const DrawCall& call) {
  const CRect& to = call.rect;
  // Also keeps the divisions by width and height in sourcePixel away from zero.
  if (to.IsRectEmpty()) return;
  // The source scaled to the target size; a target many times the surface
  // (an object made huge, a deep zoom) is sampled pixel by pixel instead of
  // scaled whole, which could ask for gigabytes.
  QImage scaled;
  bool sampled = false;
  if (call.source) {
    const PixelImage& src = *call.source;
    const QImage whole(reinterpret_cast<const uchar*>(src.Bits()), src.Width(), src.Height(), src.BytesPerLine(),
                       QImage::Format_RGB32);
    // Cropped first and mirrored second, so the flip stays within the source rectangle.
    const QImage part = whole.copy(call.sourceRect.left, call.sourceRect.top, call.sourceRect.Width(),
                                   call.sourceRect.Height())
                            .mirrored(call.mirrorX, call.mirrorY);
    // 64 bits, because a target of 100000 x 50000 pixels already exceeds 32.
    const std::int64_t targetArea = static_cast<std::int64_t>(to.Width()) * to.Height();
    const std::int64_t surfaceArea = static_cast<std::int64_t>(target_->Width()) * target_->Height();
    // On a 1000 x 800 surface the floor applies: a target of 8000 x 8000 is scaled whole, one of
    // 10000 x 10000 is sampled.
    sampled = !part.isNull() && part.size() != QSize(to.Width(), to.Height()) &&
              targetArea > kBlitScaleAreaFactor * std::max<std::int64_t>(surfaceArea, kBlitScaleAreaFloor);
    if (sampled)
      scaled = part;
    else
      scaled = part.size() == QSize(to.Width(), to.Height())
                   ? part
                   : part.scaled(to.Width(), to.Height(), Qt::IgnoreAspectRatio,
                                 call.stretchMode == HALFTONE ? Qt::SmoothTransformation : Qt::FastTransformation);
  }
  const auto sourcePixel = [&](int x, int y) -> std::uint32_t {
    // Without a source, as in pattern fills, the source operand reads as zero.
    if (scaled.isNull()) return 0;
    if (!sampled) return scaled.pixel(x - to.left, y - to.top);
    // Takes the nearest pixel in proportion: 10 source columns on a target 20000 wide put offset
    // 15000 at column 7.
    const auto sx = static_cast<int>(static_cast<std::int64_t>(x - to.left) * scaled.width() / to.Width());
    const auto sy = static_cast<int>(static_cast<std::int64_t>(y - to.top) * scaled.height() / to.Height());
    return scaled.pixel(std::clamp(sx, 0, scaled.width() - 1), std::clamp(sy, 0, scaled.height() - 1));
  };
  const bool patterned = call.brush.style == BS_PATTERN && call.brush.pattern && !call.brush.pattern->IsEmpty();
  // Both loops run over the overlap of target rectangle and surface, so x and y are not negative,
  // as the indexing and the remainders below need.
  for (int y = std::max(0, static_cast<int>(to.top)); y < std::min(target_->Height(), static_cast<int>(to.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(to.left)); x < std::min(target_->Width(), static_cast<int>(to.right)); ++x) {
      if (call.clip && !call.clip->Contains(CPoint(x, y))) continue;
      const std::uint32_t s = sourcePixel(x, y);
      // A brush without a usable tile acts as a pattern of one colour.
      std::uint32_t pattern = PixelImage::ToArgb(call.brush.colour);
      if (patterned) {
        const PixelImage& tile = *call.brush.pattern;
        // The tile repeats from the surface's corner, not the blit's: with 8 columns, x = 130
        // takes column 2. Neighbouring blits therefore join without a seam.
        pattern = PixelImage::ToArgb(tile.Pixel(x % tile.Width(), y % tile.Height()));
      }
      // A reference, as the operation reads the old pixel and writes the new one in place.
      std::uint32_t& d = target_->Bits()[static_cast<size_t>(y) * target_->Width() + x];
      d = Rop3(call.rop3, s, pattern, d);
    }
  }
}

}  // namespace platform
