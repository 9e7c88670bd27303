#pragma once

// The device context the program's drawing code draws through. It keeps the
// state (mapping, selected objects, colours, mix mode, clipping, path) and
// hands every call, mapped to device pixels and with its objects resolved,
// to a backend: RecordingSurface (tests), MetricsSurface (measuring only) or
// PainterSurface (pixels). Text is measured here, from the one font resolver,
// so every backend measures alike.
//
// Which backend where: tests of drawing code -> RecordingSurface; measuring
// contexts of output runs and layout -> MetricsSurface; offscreen pictures,
// previews and memory bitmaps -> PainterSurface over a PixelImage; the Qt
// host's views and the printer -> PainterSurface over their paint device.
// A window's context is a CDC the window layer attaches its view's surface to.

#include <memory>
#include <optional>
#include <vector>

#include "platform/fonts/FontResolver.h"
#include "platform/fonts/ScaledFont.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPalette.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/CRgn.h"
#include "platform/gdi/DrawSurface.h"
#include "platform/gdi/Mapping.h"
#include "platform/text/CString.h"

class CDC {
 public:
  // Without a backend: drawing goes nowhere, the device is a 96-dpi screen.
  CDC();
  explicit CDC(std::shared_ptr<platform::DrawSurface> surface,
               const platform::FontResolver* fonts = nullptr);
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  void Attach(std::shared_ptr<platform::DrawSurface> surface);
  void Detach();
  bool HasSurface() const { return surface_ != nullptr; }
  platform::DrawSurface* GetSurface() const { return surface_.get(); }

  // A memory context drawing into its selected bitmap, with the device
  // capabilities (and mapping mode) of `other` (a 96-dpi screen when null).
  bool CreateCompatibleDC(CDC* other);
  bool IsMemoryDC() const { return memory_; }

  // Device.
  int GetDeviceCaps(int index) const;

  // Mapping.
  int SetMapMode(int mode);
  int GetMapMode() const { return state_.mapping.Mode(); }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(const POINT& p) { return SetWindowOrg(p.x, p.y); }
  CPoint OffsetWindowOrg(int dx, int dy);
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(const SIZE& s) { return SetWindowExt(s.cx, s.cy); }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(const POINT& p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy);
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(const SIZE& s) { return SetViewportExt(s.cx, s.cy); }
  CPoint GetWindowOrg() const { return state_.mapping.WindowOrg(); }
  CSize GetWindowExt() const { return state_.mapping.WindowExt(); }
  CPoint GetViewportOrg() const { return state_.mapping.ViewportOrg(); }
  CSize GetViewportExt() const { return state_.mapping.ViewportExt(); }
  void LPtoDP(POINT* points, int count = 1) const;
  void LPtoDP(RECT* rect) const;
  void LPtoDP(SIZE* size) const;
  void DPtoLP(POINT* points, int count = 1) const;
  void DPtoLP(RECT* rect) const;
  void DPtoLP(SIZE* size) const;
  const platform::Mapping& GetMapping() const { return state_.mapping; }

  // State.
  int SaveDC();
  // -1: the last saved state; n > 0: the state SaveDC numbered n (later ones dropped).
  bool RestoreDC(int saved);
  int SetROP2(int mode);
  int GetROP2() const { return state_.rop2; }
  int SetBkMode(int mode);
  int GetBkMode() const { return state_.bkMode; }
  COLORREF SetBkColor(COLORREF colour);
  COLORREF GetBkColor() const { return state_.bkColour; }
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return state_.textColour; }
  unsigned SetTextAlign(unsigned align);
  unsigned GetTextAlign() const { return state_.textAlign; }
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const { return state_.polyFillMode; }
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return state_.stretchMode; }

  // Objects. Each returns the object selected before (nullptr on failure).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  CGdiObject* SelectStockObject(int index);
  CPen* GetCurrentPen() const { return state_.penObject; }
  CBrush* GetCurrentBrush() const { return state_.brushObject; }
  CFont* GetCurrentFont() const { return state_.fontObject; }
  CBitmap* GetCurrentBitmap() const { return state_.bitmapObject; }
  CPalette* SelectPalette(CPalette* palette, bool forceBackground);
  unsigned RealizePalette() { return 0; }

  // Lines and shapes (logical units).
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(const POINT& p) { return MoveTo(p.x, p.y); }
  bool LineTo(int x, int y);
  bool LineTo(const POINT& p) { return LineTo(p.x, p.y); }
  CPoint GetCurrentPosition() const { return state_.position; }
  bool Polyline(const POINT* points, int count);
  bool Polygon(const POINT* points, int count);
  bool PolyBezier(const POINT* points, int count);
  bool Rectangle(int left, int top, int right, int bottom);
  bool Rectangle(const RECT* r) { return r && Rectangle(r->left, r->top, r->right, r->bottom); }
  bool RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  bool Ellipse(int left, int top, int right, int bottom);
  bool Ellipse(const RECT* r) { return r && Ellipse(r->left, r->top, r->right, r->bottom); }
  bool Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  bool Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  bool Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  void FillRect(const RECT* rect, CBrush* brush);
  void FillSolidRect(const RECT* rect, COLORREF colour);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
  void FrameRect(const RECT* rect, CBrush* brush);
  void InvertRect(const RECT* rect);
  void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
  void DrawFocusRect(const RECT* rect);
  // A push button's face and bevel (DFC_BUTTON, DFCS_BUTTONPUSH, DFCS_PUSHED);
  // DFCS_ADJUSTRECT shrinks rect to the face inside the bevel.
  bool DrawFrameControl(RECT* rect, unsigned type, unsigned state);
  COLORREF SetPixel(int x, int y, COLORREF colour);
  COLORREF GetPixel(int x, int y) const;

  // Paths.
  bool BeginPath();
  bool EndPath();
  bool AbortPath();
  bool CloseFigure();
  bool FillPath();
  bool StrokePath();
  bool StrokeAndFillPath();

  // Clipping (the clip region is kept in device pixels).
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const RECT* r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int left, int top, int right, int bottom);
  int SelectClipRgn(const CRgn* region);  // null removes clipping
  int GetClipBox(RECT* box) const;       // logical units
  bool PtVisible(int x, int y) const;

  // Regions (device pixels).
  bool FillRgn(const CRgn* region, CBrush* brush);
  bool PaintRgn(const CRgn* region);
  bool FrameRgn(const CRgn* region, CBrush* brush, int width, int height);
  bool InvertRgn(const CRgn* region);

  // Text.
  bool TextOut(int x, int y, const CString& text);
  bool TextOut(int x, int y, const char16_t* text, int count);
  // dx: logical advance of each character (may be null).
  bool ExtTextOut(int x, int y, unsigned options, const RECT* rect, const CString& text, const int* dx = nullptr);
  // Returns the height of the text drawn (or measured with DT_CALCRECT).
  int DrawText(const CString& text, RECT* rect, unsigned format);
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(const char16_t* text, int count) const;
  CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
  bool GetTextExtentPoint32(const char16_t* text, int count, SIZE* size) const;
  bool GetTextMetrics(TEXTMETRICW* metrics) const;
  // Widths of the characters first..last, logical units.
  bool GetCharWidth(unsigned first, unsigned last, int* widths) const;
  bool GetCharWidth32(unsigned first, unsigned last, int* widths) const { return GetCharWidth(first, last, widths); }
  int GetTextFace(CString& face) const;
  // The face and size the selected font resolved to.
  std::optional<platform::DeviceFont> GetResolvedFont() const;

  // Bitmaps.
  // Paints the current brush through a raster operation (PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS).
  bool PatBlt(int x, int y, int width, int height, unsigned rop);
  bool BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, unsigned rop);
  bool StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, unsigned rop);
  // Returns the number of rows drawn, 0 on failure.
  int StretchDIBits(int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    const void* bits, const BITMAPINFO* info, unsigned usage, unsigned rop);
  // Rows of the bitmap selected in this context, as a bottom-up DIB of info's depth (24 or 32).
  int GetDIBits(CBitmap* bitmap, unsigned startRow, unsigned rows, void* bits, BITMAPINFO* info,
                unsigned usage) const;

 private:
  struct State {
    platform::Mapping mapping;
    CPen* penObject = nullptr;
    CPen::Spec pen;
    CBrush* brushObject = nullptr;
    CBrush::Spec brush;
    CFont* fontObject = nullptr;
    LOGFONTW font;
    CBitmap* bitmapObject = nullptr;
    std::shared_ptr<platform::PixelImage> bitmapPixels;
    CPalette* palette = nullptr;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    unsigned textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    CPoint position;
    std::optional<platform::Region> clip;
  };

  struct FontChoice {
    std::shared_ptr<const platform::FontFace> face;
    double logicalEm = 0;   // em size in logical units
    double stretch = 1;     // from a requested width
  };

  void ResetState();
  platform::DeviceCaps Caps() const;
  platform::DrawCall MakeCall(platform::DrawKind kind) const;
  platform::DevicePen ResolvePen() const;
  platform::DeviceBrush ResolveBrush(const CBrush::Spec& brush) const;
  void Emit(const platform::DrawCall& call);
  void EmitShape(platform::DrawKind kind, const CRect& deviceBounds, platform::Figure figure, bool fill);
  void AddPathFigure(platform::Figure figure);
  bool DrawPath(bool fill, bool stroke);
  void RetargetMemorySurface();

  FontChoice ChooseFont() const;
  platform::DeviceFont ResolveDeviceFont(const FontChoice& choice) const;
  double LogicalAdvance(const FontChoice& choice, std::u16string_view text) const;
  bool OutputText(int x, int y, unsigned options, const RECT* rect, const CString& text, const int* dx);
  // Rectangles as mapped, not normalised: opposite directions mirror the copy.
  bool Blit(const CRect& target, const platform::PixelImage& source, const CRect& sourceRect, unsigned rop);

  std::shared_ptr<platform::DrawSurface> surface_;
  const platform::FontResolver* fonts_ = nullptr;
  bool memory_ = false;
  platform::DeviceCaps memoryCaps_;
  State state_;
  std::vector<State> saved_;
  bool inPath_ = false;
  bool pathDone_ = false;
  std::vector<platform::Figure> path_;
  bool figureOpen_ = false;
};
