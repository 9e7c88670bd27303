/*
 * Keeps the state of a drawing context and turns it into draw calls for a surface. Selecting an
 * object copies its spec into state_; MakeCall resolves those specs with the current mapping and
 * colours, and Emit hands the finished call to the surface. Coordinates come in logical units and
 * pass through state_.mapping, while the clip is held in device pixels. A memory context differs
 * in that its size and its surface's pixels follow the selected bitmap. SaveDC and RestoreDC copy
 * state_ as a whole, so what lies outside it, such as the path and the surface, is not saved.
 */
#include "platform/gdi/CDC.h"

#include <cmath>
#include <cstdlib>

#include "platform/gdi/MetricsSurface.h"
#include "platform/gdi/StockObjects.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/gdi/RoundToInt.h"

using platform::DeviceCaps;
using platform::DrawCall;
using platform::DrawKind;

CDC::CDC() : fonts_(&platform::SystemFontResolver()) { ResetState(); }

// A null resolver means the system's. The context keeps a plain pointer, so a resolver passed in
// must outlive it.
CDC::CDC(std::shared_ptr<platform::DrawSurface> surface, const platform::FontResolver* fonts)
    : surface_(std::move(surface)), fonts_(fonts ? fonts : &platform::SystemFontResolver()) {
  ResetState();
}

CDC::~CDC() = default;

// Changes only the target: selected objects, mapping and clip stay as they were. Clearing memory_
// makes Caps ask the surface again.
void CDC::Attach(std::shared_ptr<platform::DrawSurface> surface) {
  surface_ = std::move(surface);
  memory_ = false;
}

void CDC::Detach() { surface_.reset(); }

// Selects the stock pen, brush and font, so penObject, brushObject and fontObject have something
// to give back at the first SelectObject. Saved states and any path are dropped; the surface, the
// resolver and memory_ are left alone.
void CDC::ResetState() {
  state_ = State{};
  state_.penObject = static_cast<CPen*>(platform::StockObject(BLACK_PEN));
  state_.pen = state_.penObject->GetSpec();
  state_.brushObject = static_cast<CBrush*>(platform::StockObject(WHITE_BRUSH));
  state_.brush = state_.brushObject->GetSpec();
  state_.fontObject = static_cast<CFont*>(platform::StockObject(SYSTEM_FONT));
  state_.font = state_.fontObject->GetSpec();
  saved_.clear();
  inPath_ = pathDone_ = figureOpen_ = false;
  path_.clear();
}

bool CDC::CreateCompatibleDC(CDC* other) {
  // The other context lends its capabilities, map mode and font resolver; its selected objects,
  // origins and clip are not taken over.
  memoryCaps_ = other ? other->Caps() : DeviceCaps{};
  const int mode = other ? other->GetMapMode() : MM_TEXT;
  if (other) fonts_ = other->fonts_;
  memory_ = true;
  // A one-pixel image stands in until a bitmap is selected.
  surface_ = platform::MakePixelSurface(std::make_shared<platform::PixelImage>(1, 1), memoryCaps_.dpiX,
                                        memoryCaps_.dpiY);
  ResetState();
  // This has to follow ResetState, which would put the mapping back to its default, and the
  // setting of memory_, since SetMapMode passes on Caps().
  SetMapMode(mode);
  return true;
}

DeviceCaps CDC::Caps() const {
  if (memory_) {
    // Resolution and depth stay those of the context it was made for, but the size is the selected
    // bitmap's. The physical page fields are zeroed, as a bitmap has no paper margins.
    DeviceCaps caps = memoryCaps_;
    const auto& pixels = state_.bitmapPixels;
    caps.width = pixels ? pixels->Width() : 1;
    caps.height = pixels ? pixels->Height() : 1;
    caps.physicalWidth = caps.physicalHeight = 0;
    caps.offsetX = caps.offsetY = 0;
    return caps;
  }
  return surface_ ? surface_->Caps() : DeviceCaps{};
}

int CDC::GetDeviceCaps(int index) const {
  const DeviceCaps caps = Caps();
  switch (index) {
    case LOGPIXELSX: return caps.dpiX;
    case LOGPIXELSY: return caps.dpiY;
    case HORZRES: return caps.width;
    case VERTRES: return caps.height;
    // Millimetres from pixels: 600 pixels at 300 dpi are 600 * 25.4 / 300 = 50.8, reported as 51.
    case HORZSIZE: return platform::RoundToInt(caps.width * 25.4 / caps.dpiX);
    case VERTSIZE: return platform::RoundToInt(caps.height * 25.4 / caps.dpiY);
    case BITSPIXEL: return caps.bitsPerPixel;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case SIZEPALETTE: return 0;
    case RASTERCAPS: return RC_BITBLT | RC_STRETCHBLT | RC_STRETCHDIB;
    // Zero means the surface gave no separate paper size, as in a memory context, so the drawable
    // size is reported.
    case PHYSICALWIDTH: return caps.physicalWidth ? caps.physicalWidth : caps.width;
    case PHYSICALHEIGHT: return caps.physicalHeight ? caps.physicalHeight : caps.height;
    case PHYSICALOFFSETX: return caps.offsetX;
    case PHYSICALOFFSETY: return caps.offsetY;
    default: return 0;
  }
}

// --- Mapping -------------------------------------------------------------

int CDC::SetMapMode(int mode) { return state_.mapping.SetMode(mode, Caps()); }

CPoint CDC::SetWindowOrg(int x, int y) { return state_.mapping.SetWindowOrg({x, y}); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  // Reads the current origin and sets the sum, so the offset is in logical units;
  // OffsetViewportOrg below does the same in device units.
  const CPoint o = GetWindowOrg();
  return SetWindowOrg(o.x + dx, o.y + dy);
}
CSize CDC::SetWindowExt(int cx, int cy) { return state_.mapping.SetWindowExt({cx, cy}); }
CPoint CDC::SetViewportOrg(int x, int y) { return state_.mapping.SetViewportOrg({x, y}); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  const CPoint o = GetViewportOrg();
  return SetViewportOrg(o.x + dx, o.y + dy);
}
CSize CDC::SetViewportExt(int cx, int cy) { return state_.mapping.SetViewportExt({cx, cy}); }

void CDC::LPtoDP(POINT* points, int count) const {
  // A null array ends the loop before its first step, whatever the count.
  for (int i = 0; points && i < count; ++i) points[i] = state_.mapping.ToDevice(CPoint(points[i]));
}
void CDC::LPtoDP(RECT* rect) const {
  if (rect) *rect = state_.mapping.ToDevice(CRect(*rect));
}
void CDC::LPtoDP(SIZE* size) const {
  if (!size) return;
  // A size has no position, so only the scale applies and the origins do not. The absolute value
  // keeps its sign when an axis is flipped: 10 at a scale of -0.5 becomes 5.
  size->cx = platform::RoundToInt(size->cx * std::abs(state_.mapping.ScaleX()));
  size->cy = platform::RoundToInt(size->cy * std::abs(state_.mapping.ScaleY()));
}
void CDC::DPtoLP(POINT* points, int count) const {
  for (int i = 0; points && i < count; ++i) points[i] = state_.mapping.ToLogical(CPoint(points[i]));
}
void CDC::DPtoLP(RECT* rect) const {
  if (rect) *rect = state_.mapping.ToLogical(CRect(*rect));
}
void CDC::DPtoLP(SIZE* size) const {
  if (!size) return;
  size->cx = platform::RoundToInt(size->cx / std::abs(state_.mapping.ScaleX()));
  size->cy = platform::RoundToInt(size->cy / std::abs(state_.mapping.ScaleY()));
}

// --- State ---------------------------------------------------------------

int CDC::SaveDC() {
  saved_.push_back(state_);
  // The depth after the push is the number RestoreDC takes, counted from 1.
  return static_cast<int>(saved_.size());
}

bool CDC::RestoreDC(int saved) {
  const int depth = static_cast<int>(saved_.size());
  // A negative number counts back from the latest save: with three saved, -1 gives 3 + 1 - 1 =
  // level 3 and -2 gives level 2. Zero is refused by the check below.
  const int level = saved < 0 ? depth + 1 + saved : saved;
  if (level < 1 || level > depth) return false;
  state_ = saved_[level - 1];
  // Drops the restored level and those above it: going back to level 2 of 3 leaves one saved
  // state.
  saved_.resize(level - 1);
  // The restored state may name another bitmap, so the memory surface must be pointed at its
  // pixels again.
  RetargetMemorySurface();
  return true;
}

int CDC::SetROP2(int mode) {
  const int old = state_.rop2;
  // A mode out of range is ignored, yet the current one is still returned; the background, fill
  // and stretch modes below work alike.
  if (mode >= R2_BLACK && mode <= R2_WHITE) state_.rop2 = mode;
  return old;
}

int CDC::SetBkMode(int mode) {
  const int old = state_.bkMode;
  if (mode == TRANSPARENT || mode == OPAQUE) state_.bkMode = mode;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF colour) {
  const COLORREF old = state_.bkColour;
  state_.bkColour = colour & 0x00FFFFFF;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF colour) {
  const COLORREF old = state_.textColour;
  state_.textColour = colour & 0x00FFFFFF;
  return old;
}

unsigned CDC::SetTextAlign(unsigned align) {
  const unsigned old = state_.textAlign;
  state_.textAlign = align;
  return old;
}

int CDC::SetPolyFillMode(int mode) {
  const int old = state_.polyFillMode;
  if (mode == ALTERNATE || mode == WINDING) state_.polyFillMode = mode;
  return old;
}

int CDC::SetStretchBltMode(int mode) {
  const int old = state_.stretchMode;
  if (mode >= BLACKONWHITE && mode <= HALFTONE) state_.stretchMode = mode;
  return old;
}

// --- Objects -------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen) {
  if (!pen || !pen->GetSafeHandle()) return nullptr;
  CPen* old = state_.penObject;
  state_.penObject = pen;
  // ResolvePen reads this copy, so re-creating the pen later does not alter what the context draws
  // until it is selected again. The pointer beside it is not owned.
  state_.pen = pen->GetSpec();
  return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  if (!brush || !brush->GetSafeHandle()) return nullptr;
  CBrush* old = state_.brushObject;
  state_.brushObject = brush;
  state_.brush = brush->GetSpec();
  return old;
}

CFont* CDC::SelectObject(CFont* font) {
  if (!font || !font->GetSafeHandle()) return nullptr;
  CFont* old = state_.fontObject;
  state_.fontObject = font;
  state_.font = font->GetSpec();
  return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  // Bitmaps go into memory contexts only.
  if (!memory_ || !bitmap || !bitmap->Pixels()) return nullptr;
  CBitmap* old = state_.bitmapObject;
  state_.bitmapObject = bitmap;
  // Shares the image rather than copying it, which also keeps the pixels alive if the bitmap
  // object releases its own hold.
  state_.bitmapPixels = bitmap->Pixels();
  RetargetMemorySurface();
  return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  if (!object) return nullptr;
  // The casts rely on GetKind naming the object's real class.
  switch (object->GetKind()) {
    case CGdiObject::Kind::Pen: return SelectObject(static_cast<CPen*>(object));
    case CGdiObject::Kind::Brush: return SelectObject(static_cast<CBrush*>(object));
    case CGdiObject::Kind::Font: return SelectObject(static_cast<CFont*>(object));
    case CGdiObject::Kind::Bitmap: return SelectObject(static_cast<CBitmap*>(object));
    case CGdiObject::Kind::Region:
      // Selecting a region sets the clip; there is no previous object to give back.
      SelectClipRgn(static_cast<CRgn*>(object));
      return nullptr;
    case CGdiObject::Kind::Palette: return SelectPalette(static_cast<CPalette*>(object), false);
  }
  return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) { return SelectObject(platform::StockObject(index)); }

CPalette* CDC::SelectPalette(CPalette* palette, bool /*forceBackground*/) {
  CPalette* old = state_.palette;
  state_.palette = palette;
  return old;
}

void CDC::RetargetMemorySurface() {
  // The existing surface is kept and only its pixels are exchanged. Without a bitmap it gets a
  // fresh one-pixel image, which matches the 1 x 1 size Caps reports.
  if (!memory_) return;
  if (surface_)
    platform::Painter().retarget(*surface_, state_.bitmapPixels ? state_.bitmapPixels
                                                                : std::make_shared<platform::PixelImage>(1, 1));
}

// --- Resolution of objects ---------------------------------------------

platform::DevicePen CDC::ResolvePen() const {
  const CPen::Spec& spec = state_.pen;
  platform::DevicePen pen;
  pen.style = spec.style & PS_STYLE_MASK;
  pen.colour = spec.colour;
  pen.geometric = (spec.style & PS_TYPE_MASK) == PS_GEOMETRIC;
  pen.endCap = spec.style & PS_ENDCAP_MASK;
  pen.join = spec.style & PS_JOIN_MASK;
  if (spec.width > 0) {
    // Widths scale by the horizontal axis alone. At a scale of 0.1 a width of 3 becomes 0.3 for a
    // geometric pen, while a cosmetic one is rounded and held to at least one pixel.
    const double width = spec.width * std::abs(state_.mapping.ScaleX());
    pen.width = pen.geometric ? width : std::max(1.0, std::round(width));
  }
  // Thick cosmetic pens draw solid: only thin or geometric pens keep dashes.
  if (!pen.geometric && pen.width > 1 && pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT)
    pen.style = PS_SOLID;
  // The inside-frame style lies outside the dash range tested above, so it needs its own step.
  if (pen.style == PS_INSIDEFRAME) pen.style = PS_SOLID;
  return pen;
}

platform::DeviceBrush CDC::ResolveBrush(const CBrush::Spec& spec) const {
  platform::DeviceBrush brush;
  brush.style = spec.style;
  brush.colour = spec.colour;
  brush.hatch = spec.hatch;
  if (spec.style == BS_PATTERN && spec.pattern) {
    if (spec.monochrome) {
      // Dark pixels take the text colour, light ones the background colour.
      auto tile = std::make_shared<platform::PixelImage>(*spec.pattern);
      for (int y = 0; y < tile->Height(); ++y) {
        for (int x = 0; x < tile->Width(); ++x) {
          // Only exact black counts as dark; any other value takes the background colour.
          tile->SetPixel(x, y, tile->Pixel(x, y) == RGB(0, 0, 0) ? state_.textColour : state_.bkColour);
        }
      }
      brush.pattern = std::move(tile);
    } else {
      brush.pattern = spec.pattern;
    }
  }
  return brush;
}

DrawCall CDC::MakeCall(DrawKind kind) const {
  // Takes a snapshot of the drawing state, so later changes to the context do not reach a call
  // already made. The pen and brush go in resolved to device terms; the shape itself is not filled
  // in here.
  DrawCall call;
  call.kind = kind;
  call.pen = ResolvePen();
  call.brush = ResolveBrush(state_.brush);
  call.rop2 = state_.rop2;
  call.bkMode = state_.bkMode;
  call.bkColour = state_.bkColour;
  call.textColour = state_.textColour;
  call.fillMode = state_.polyFillMode;
  call.clip = state_.clip;
  call.stretchMode = state_.stretchMode;
  return call;
}

void CDC::Emit(const DrawCall& call) {
  // Without a surface the call is dropped silently.
  if (surface_) surface_->Draw(call);
}

// --- Clipping ------------------------------------------------------------

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  // A mapping with a flipped axis gives a rectangle with top below bottom, which must be put in
  // order before it becomes a region.
  device.NormalizeRect();
  const platform::Region rect = platform::Region::FromRect(device);
  // No clip means no limit, so the first rectangle becomes the clip itself. Being in device
  // pixels, it stays put when the mapping changes afterwards.
  state_.clip = state_.clip ? platform::Region::Combine(*state_.clip, rect, RGN_AND) : rect;
  return state_.clip->Kind();
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  CRect device = state_.mapping.ToDevice(CRect(left, top, right, bottom));
  device.NormalizeRect();
  // Something finite is needed to cut from, so without a clip the whole device area is taken: on
  // 100 x 100 pixels, excluding the left 50 columns leaves the right 50.
  const platform::Region whole = state_.clip ? *state_.clip
                                             : platform::Region::FromRect(CRect(0, 0, Caps().width, Caps().height));
  state_.clip = platform::Region::Combine(whole, platform::Region::FromRect(device), RGN_DIFF);
  return state_.clip->Kind();
}

int CDC::SelectClipRgn(const CRgn* region) {
  if (!region) {
    state_.clip.reset();
    return SIMPLEREGION;
  }
  if (!region->GetSafeHandle()) return RGN_ERROR;
  // The region is taken as device pixels, without going through the mapping, and replaces the old
  // clip instead of intersecting it.
  state_.clip = region->GetRegion();
  return state_.clip->Kind();
}

int CDC::GetClipBox(RECT* box) const {
  const DeviceCaps caps = Caps();
  const platform::Region device = platform::Region::FromRect(CRect(0, 0, caps.width, caps.height));
  // The clip may reach beyond the device, so it is cut to the device area first.
  const platform::Region visible = state_.clip ? platform::Region::Combine(device, *state_.clip, RGN_AND) : device;
  if (box) {
    // The box is returned in logical units and put in order, as a flipped axis would swap its
    // edges. The kind is returned even when no box is asked for.
    CRect logical = state_.mapping.ToLogical(visible.Box());
    logical.NormalizeRect();
    *box = logical;
  }
  return visible.Kind();
}

bool CDC::PtVisible(int x, int y) const {
  const CPoint device = state_.mapping.ToDevice(CPoint(x, y));
  const DeviceCaps caps = Caps();
  // The right and bottom edges are outside: on a device 100 pixels wide, x = 99 is visible and x =
  // 100 is not.
  if (!CRect(0, 0, caps.width, caps.height).PtInRect(device)) return false;
  return !state_.clip || state_.clip->Contains(device);
}
