/*
 * Checks what a CDC hands to its surface: shapes, pens, brushes, clips and text, already resolved
 * to device pixels. Most tests draw through a Recorder and read the newest DrawCall back, while
 * others look at state that never reaches the surface, such as saved levels, regions and font
 * measurements. Expected numbers follow from the mapping, where a logical unit is 1/300 inch: at
 * 300 dpi it equals one pixel and at 96 dpi it is 0.32 pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/gdi/CDC.h"
#include "platform/gdi/MetricsSurface.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/gdi/StockObjects.h"

namespace {

using platform::DeviceCaps;
using platform::DrawCall;
using platform::DrawKind;
using platform::RecordingSurface;

DeviceCaps Device(int dpi) {
  DeviceCaps caps;
  caps.dpiX = caps.dpiY = dpi;
  caps.width = 1000;
  caps.height = 800;
  return caps;
}

// A recording context mapped in 300-dpi dots, as the design view prepares it.
struct Recorder {
  // The surface is shared with the context, so calls made through dc can be read here afterwards.
  explicit Recorder(int dpi = 96) : surface(std::make_shared<RecordingSurface>(Device(dpi))), dc(surface) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(300, 300);
    dc.SetViewportExt(dpi, dpi);
  }
  // At least one call must have been recorded, since back() on an empty container is undefined.
  // The tests finish reading the returned reference before they draw again.
  const DrawCall& Last() const { return surface->Calls().back(); }
  // Must stay declared before dc: members are initialised in declaration order, and dc is built
  // from this pointer.
  std::shared_ptr<RecordingSurface> surface;
  CDC dc;
};

TEST(Recording, RectanglesKeepTheirRightAndBottomOutside) {
  // At 300 dpi the mapping is one to one, so the logical corners below are also the device pixels.
  Recorder r(300);
  r.dc.Rectangle(10, 10, 20, 20);
  const DrawCall& call = r.Last();
  EXPECT_EQ(call.kind, DrawKind::Rectangle);
  EXPECT_EQ(call.rect, CRect(10, 10, 20, 20));
  // The outline runs through the last pixels inside.
  ASSERT_EQ(call.figures.size(), 1u);
  EXPECT_EQ(call.figures[0].points[0], (platform::PointF{10, 10}));
  // The figure runs through pixel positions, so its far corner is 20 - 1 = 19, while call.rect
  // keeps the exclusive edge at 20.
  EXPECT_EQ(call.figures[0].points[2], (platform::PointF{19, 19}));
  EXPECT_TRUE(call.fill);
  EXPECT_TRUE(call.stroke);
  // Default objects: black one-pixel pen, white brush.
  EXPECT_EQ(call.pen.colour, RGB(0, 0, 0));
  EXPECT_EQ(call.pen.width, 1);
  EXPECT_EQ(call.brush.colour, RGB(255, 255, 255));

  // Flipped corners draw the same rectangle.
  r.dc.Rectangle(20, 20, 10, 10);
  EXPECT_EQ(r.Last().rect, CRect(10, 10, 20, 20));
}

TEST(Recording, ShapesMapToDevicePixelsWithResolvedPens) {
  Recorder r(96);
  CPen thick(PS_SOLID, 30, RGB(0, 32, 255));
  CPen* old = r.dc.SelectObject(&thick);
  ASSERT_NE(old, nullptr);
  r.dc.MoveTo(0, 0);
  r.dc.LineTo(300, 150);
  const DrawCall& line = r.Last();
  EXPECT_EQ(line.kind, DrawKind::Polyline);
  // 300 dots become 96 pixels and 150 become 48. The current position checked below stays in
  // logical units.
  EXPECT_EQ(line.points, (std::vector<CPoint>{{0, 0}, {96, 48}}));
  // 30 * 96 / 300 is 9.6, and this pen's width is rounded to a whole pixel.
  EXPECT_EQ(line.pen.width, 10);  // 30 dots at 96 dpi
  EXPECT_EQ(line.pen.colour, RGB(0, 32, 255));
  EXPECT_EQ(r.dc.GetCurrentPosition(), CPoint(300, 150));

  LOGBRUSH flat{BS_SOLID, RGB(1, 2, 3), 0};
  CPen geometric;
  ASSERT_TRUE(geometric.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, &flat));
  r.dc.SelectObject(&geometric);
  r.dc.Ellipse(0, 0, 300, 300);
  EXPECT_EQ(r.Last().kind, DrawKind::Ellipse);
  EXPECT_EQ(r.Last().rect, CRect(0, 0, 96, 96));
  EXPECT_TRUE(r.Last().pen.geometric);
  EXPECT_EQ(r.Last().pen.endCap, PS_ENDCAP_FLAT);
  // A geometric pen keeps its fraction: 4 dots are 1.28 pixels, not 1.
  EXPECT_NEAR(r.Last().pen.width, 4 * 96 / 300.0, 1e-9);

  // Zero width is one pixel whatever the mapping; null pens and brushes draw nothing.
  CPen hair(PS_DOT, 0, RGB(0, 0, 0));
  r.dc.SelectObject(&hair);
  r.dc.SelectStockObject(NULL_BRUSH);
  r.dc.RoundRect(0, 0, 300, 300, 25, 25);
  EXPECT_EQ(r.Last().pen.width, 1);
  EXPECT_EQ(r.Last().pen.style, PS_DOT);
  EXPECT_FALSE(r.Last().fill);
  r.dc.SelectStockObject(NULL_PEN);
  r.dc.Pie(0, 0, 300, 300, 300, 150, 150, 0);
  EXPECT_FALSE(r.Last().stroke);
  // Putting the first pen back returns the stock null pen selected last.
  EXPECT_EQ(r.dc.SelectObject(old), platform::StockObject(NULL_PEN));
}

TEST(Recording, ObjectsThatFailLeaveTheContextAsItWas) {
  Recorder r;
  CPen bad;
  // Neither an unknown style nor a negative width creates a pen. The handle stays zero, and
  // selecting such an object returns null without replacing the current pen.
  EXPECT_FALSE(bad.CreatePen(42, 1, RGB(0, 0, 0)));
  EXPECT_FALSE(bad.CreatePen(PS_SOLID, -1, RGB(0, 0, 0)));
  EXPECT_EQ(bad.GetSafeHandle(), 0u);
  CPen* current = r.dc.GetCurrentPen();
  EXPECT_EQ(r.dc.SelectObject(&bad), nullptr);
  EXPECT_EQ(r.dc.GetCurrentPen(), current);
  CBrush hatch;
  EXPECT_FALSE(hatch.CreateHatchBrush(9, RGB(0, 0, 0)));
  CBrush brush(RGB(255, 30, 255));
  // Deleting leaves the CBrush without a usable object, so selecting it fails just as it does for
  // one that was never made.
  EXPECT_TRUE(brush.DeleteObject());
  EXPECT_EQ(r.dc.SelectObject(&brush), nullptr);
  // Stock objects outlive any attempt to delete them.
  EXPECT_FALSE(r.dc.SelectStockObject(WHITE_PEN)->DeleteObject());
}

TEST(Recording, PatternBrushesTakeTextAndBackgroundColours) {
  Recorder r(300);
  // Rows of a monochrome 8 x 8 pattern (set bits are light), padded to 16 bits.
  const std::uint8_t rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateBitmap(8, 8, 1, 1, rows));
  CBrush pattern;
  ASSERT_TRUE(pattern.CreatePatternBrush(&bitmap));
  r.dc.SetTextColor(RGB(128, 128, 128));
  r.dc.SetBkColor(RGB(255, 255, 255));
  r.dc.SelectObject(&pattern);
  r.dc.Rectangle(0, 0, 80, 80);
  // The monochrome bitmap arrives as a coloured tile. 0x55 starts with a clear bit, so pixel (0,
  // 0) takes the text colour and (1, 0) the background; the next row, 0xAA, starts with a set bit
  // and is the other way round.
  const auto& tile = r.Last().brush.pattern;
  ASSERT_TRUE(tile);
  EXPECT_EQ(r.Last().brush.style, BS_PATTERN);
  EXPECT_EQ(tile->Pixel(0, 0), RGB(128, 128, 128));  // dark bit: text colour
  EXPECT_EQ(tile->Pixel(1, 0), RGB(255, 255, 255));  // light bit: background colour
  EXPECT_EQ(tile->Pixel(0, 1), RGB(255, 255, 255));
  // The colours in force at drawing time count, not those at creation.
  r.dc.SetTextColor(RGB(0, 0, 255));
  // The brush is not selected again: its colours are resolved anew for this call.
  r.dc.Rectangle(0, 0, 80, 80);
  EXPECT_EQ(r.Last().brush.pattern->Pixel(0, 0), RGB(0, 0, 255));
}

TEST(Recording, SaveAndRestoreBringBackObjectsModesAndMapping) {
  Recorder r;
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  // The level returned here names this saved state, so it can be restored later by number.
  const int level = r.dc.SaveDC();
  r.dc.SelectObject(&red);
  r.dc.SetROP2(R2_NOTXORPEN);
  r.dc.SetBkMode(TRANSPARENT);
  r.dc.SetMapMode(MM_TEXT);
  const int inner = r.dc.SaveDC();
  EXPECT_EQ(inner, level + 1);
  r.dc.SetROP2(R2_WHITE);
  // -1 undoes the most recent save only, which brings back the mix mode that was set before the
  // inner SaveDC.
  EXPECT_TRUE(r.dc.RestoreDC(-1));
  EXPECT_EQ(r.dc.GetROP2(), R2_NOTXORPEN);
  // A positive level goes back to the state stored under that number. This also uses it up, so the
  // relative restore further down finds nothing.
  EXPECT_TRUE(r.dc.RestoreDC(level));
  EXPECT_EQ(r.dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(r.dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(r.dc.GetMapMode(), MM_ANISOTROPIC);
  EXPECT_NE(r.dc.GetCurrentPen(), &red);
  EXPECT_FALSE(r.dc.RestoreDC(-1));  // nothing left saved
  EXPECT_FALSE(r.dc.RestoreDC(5));
}

TEST(Recording, ClippingIsKeptInDevicePixelsAndReportedInLogicalUnits) {
  Recorder r(96);
  EXPECT_EQ(r.dc.IntersectClipRect(300, 300, 600, 900), SIMPLEREGION);
  // The fill reaches far beyond the clip. The clip travels with the recorded call as a region in
  // pixels: 300, 600 and 900 dots are 96, 192 and 288.
  r.dc.FillSolidRect(0, 0, 3000, 3000, RGB(0, 0, 0));
  ASSERT_TRUE(r.Last().clip);
  EXPECT_EQ(r.Last().clip->Box(), CRect(96, 96, 192, 288));
  CRect box;
  EXPECT_EQ(r.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(300, 300, 600, 900));
  EXPECT_TRUE(r.dc.PtVisible(310, 310));
  EXPECT_FALSE(r.dc.PtVisible(100, 100));
  // Clipping narrows further and can become empty.
  EXPECT_EQ(r.dc.IntersectClipRect(0, 0, 100, 100), NULLREGION);
  // The clip was empty because 100 dots end at pixel 32, left of the old edge at 96. Without a
  // clip region the box is the whole surface: 1000 x 800 pixels are 3125 x 2500 dots at 96 dpi.
  r.dc.SelectClipRgn(nullptr);
  EXPECT_EQ(r.dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_EQ(box, CRect(0, 0, 3125, 2500));
}

TEST(Recording, PathsCollectFiguresUntilFilledOrStroked) {
  Recorder r(300);
  EXPECT_FALSE(r.dc.FillPath());  // no path closed yet
  r.dc.BeginPath();
  r.dc.MoveTo(0, 0);
  r.dc.LineTo(100, 0);
  r.dc.LineTo(100, 100);
  // Closing sets a flag on the figure and adds no point, so the triangle is recorded with three
  // points and not four.
  r.dc.CloseFigure();
  // Inside the bracket a shape is not drawn but becomes a figure of its own, the second one
  // counted below.
  r.dc.Rectangle(200, 200, 300, 300);
  r.dc.EndPath();
  EXPECT_TRUE(r.surface->Calls().empty());  // nothing drawn inside the bracket
  // Both operations have to go into one call, because painting a path consumes it.
  EXPECT_TRUE(r.dc.StrokeAndFillPath());
  const DrawCall& call = r.Last();
  EXPECT_EQ(call.kind, DrawKind::Path);
  ASSERT_EQ(call.figures.size(), 2u);
  EXPECT_EQ(call.figures[0].points.size(), 3u);
  EXPECT_TRUE(call.figures[0].closed);
  EXPECT_TRUE(call.fill);
  EXPECT_TRUE(call.stroke);
  EXPECT_FALSE(r.dc.StrokePath());  // the path is used up
}

struct RegionCase {
  int fillMode;
  CPoint point;
  bool inside;
};

class PolygonRegion : public ::testing::TestWithParam<RegionCase> {};

// The star's edges cross, so its centre is enclosed twice: an even count is outside under
// ALTERNATE, a nonzero one inside under WINDING. The point (50, 20) lies in a tip that is enclosed
// once and is inside under both.
TEST_P(PolygonRegion, HitTestsFollowTheFillMode) {
  // A five-pointed star: its centre is a hole under ALTERNATE only.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  CRgn region;
  ASSERT_TRUE(region.CreatePolygonRgn(star, 5, GetParam().fillMode));
  EXPECT_EQ(region.PtInRegion(GetParam().point), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, PolygonRegion,
                         ::testing::Values(RegionCase{ALTERNATE, {50, 50}, false}, RegionCase{WINDING, {50, 50}, true},
                                           RegionCase{ALTERNATE, {50, 20}, true}, RegionCase{WINDING, {50, 20}, true},
                                           RegionCase{ALTERNATE, {5, 80}, false}, RegionCase{WINDING, {99, 99}, false}));

TEST(Regions, RectanglesHoldLeftAndTopButNotRightAndBottom) {
  CRgn a;
  a.CreateRectRgn(0, 0, 10, 10);
  EXPECT_TRUE(a.PtInRegion(0, 0));
  EXPECT_TRUE(a.PtInRegion(9, 9));
  EXPECT_FALSE(a.PtInRegion(10, 5));
  EXPECT_FALSE(a.PtInRegion(5, 10));
  CRgn b;
  b.CreateRectRgn(5, 5, 20, 20);
  CRgn both;
  // The target of CombineRgn must already exist, so an empty rectangle is created first. The
  // region left unmade below gets RGN_ERROR instead.
  both.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
  CRect box;
  both.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(5, 5, 10, 10));
  // Two overlapping squares set corner to corner do not form one rectangle, hence the complex
  // result. A region minus itself leaves nothing.
  EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(both.CombineRgn(&a, &a, RGN_DIFF), NULLREGION);
  CRgn unmade;
  EXPECT_EQ(unmade.CombineRgn(&a, &b, RGN_AND), RGN_ERROR);
  EXPECT_FALSE(unmade.PtInRegion(0, 0));
}

TEST(Regions, CombinedShapesKeepThePixelsTheirBoxAndKindSay) {
  CRgn disc;
  disc.CreateEllipticRgn(0, 0, 20, 20);
  CRgn square;
  square.CreateRectRgn(10, 10, 30, 30);
  CRgn either;
  either.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(either.CombineRgn(&disc, &square, RGN_XOR), COMPLEXREGION);
  // XOR drops the overlap but keeps what only one shape has, so the box still spans both shapes.
  EXPECT_FALSE(either.PtInRegion(15, 15));  // in both
  EXPECT_TRUE(either.PtInRegion(5, 10));
  EXPECT_TRUE(either.PtInRegion(25, 25));
  CRect box;
  either.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(0, 0, 30, 30));

  // The box of an intersection holds only the pixels it has.
  CRgn strip;
  strip.CreateRectRgn(15, 0, 40, 40);
  CRgn edge;
  edge.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(edge.CombineRgn(&disc, &strip, RGN_AND), COMPLEXREGION);
  edge.GetRgnBox(&box);
  // The strip leaves columns 15 to 19 of the disc. The centre of column 15 is 5.5 from the middle,
  // where a circle of radius 10 reaches about 8.35 up and down, so rows 2 to 17 are inside.
  EXPECT_EQ(box, CRect(15, 2, 20, 18));
  edge.OffsetRgn(100, 50);
  edge.GetRgnBox(&box);
  EXPECT_EQ(box, CRect(115, 52, 120, 68));
  // After the shift this is the former pixel (17, 10), and the old place no longer belongs to the
  // region.
  EXPECT_TRUE(edge.PtInRegion(117, 60));
  EXPECT_FALSE(edge.PtInRegion(17, 10));

  // A hole makes a frame; filling it again makes one rectangle.
  CRgn outer;
  outer.CreateRectRgn(0, 0, 30, 30);
  CRgn hole;
  hole.CreateRectRgn(10, 10, 20, 20);
  CRgn frame;
  frame.CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(frame.CombineRgn(&outer, &hole, RGN_DIFF), COMPLEXREGION);
  EXPECT_FALSE(frame.PtInRegion(15, 15));
  CRgn whole;
  whole.CreateRectRgn(0, 0, 0, 0);
  // The kind describes the resulting pixels, not how they were put together: frame and hole join
  // into one plain rectangle again.
  EXPECT_EQ(whole.CombineRgn(&frame, &hole, RGN_OR), SIMPLEREGION);
}

// A font asked for by face and height in dots, as the object drawing does.
CFont MakeFont(const char16_t* face, int height, int escapement = 0, int weight = FW_NORMAL) {
  CFont font;
  // A negative height asks for the size of the characters without internal leading, a positive one
  // for the whole cell. The escapement is passed as the orientation too, so the letters turn
  // together with their line.
  font.CreateFont(height, 0, escapement, escapement, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_TT_PRECIS, 0,
                  PROOF_QUALITY, 0, face);
  return font;
}

TEST(Recording, TextIsMeasuredAlikeOnEveryBackendAndResolution) {
  CFont arial = MakeFont(u"Arial", -50);  // 12 points at 300 dpi
  CSize extents[3];
  TEXTMETRICW metrics[3];
  std::string files[3];
  const int dpis[3] = {96, 300, 600};
  for (int i = 0; i < 3; ++i) {
    std::shared_ptr<platform::DrawSurface> surface;
    // The middle pass uses the other backend, so the comparison covers both the surface type and
    // the resolution.
    if (i == 1) surface = std::make_shared<platform::MetricsSurface>(Device(dpis[i]));
    else surface = std::make_shared<RecordingSurface>(Device(dpis[i]));
    CDC dc(surface);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(300, 300);
    // With the viewport equal to the dpi, a logical unit is 1/300 inch in every pass, so
    // measurements in logical units must agree exactly.
    dc.SetViewportExt(dpis[i], dpis[i]);
    dc.SelectObject(&arial);
    extents[i] = dc.GetTextExtent(u"Hello");
    ASSERT_TRUE(dc.GetTextMetrics(&metrics[i]));
    files[i] = dc.GetResolvedFont()->face->Path();
  }
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(extents[i], extents[0]);
    EXPECT_EQ(metrics[i].tmHeight, metrics[0].tmHeight);
    EXPECT_EQ(metrics[i].tmAscent, metrics[0].tmAscent);
    EXPECT_EQ(files[i], files[0]);
  }
  EXPECT_EQ(extents[0].cy, metrics[0].tmHeight);
  EXPECT_EQ(metrics[0].tmHeight, 56);
  // Arial resolves to this face file, so the exact height of 56 above depends on that font being
  // available.
  EXPECT_NE(files[0].find("LiberationSans-Regular"), std::string::npos);
  // The flag works against its name in Win32: a set bit means variable pitch.
  EXPECT_EQ(metrics[0].tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH);  // variable pitch
  EXPECT_TRUE(metrics[0].tmPitchAndFamily & TMPF_TRUETYPE);

  int widths[3];
  CDC dc(std::make_shared<RecordingSurface>(Device(300)));
  dc.SelectObject(&arial);
  ASSERT_TRUE(dc.GetCharWidth('H', 'J', widths));
  EXPECT_GT(widths[0], widths[1]);  // H is wider than I
}

TEST(Recording, PointFontsAndWidthFollowTheContext) {
  Recorder r(96);
  CFont point;
  // The size is given in tenths of a point and converted through the context's mapping: 100 points
  // * 300 / 72 is about 417 dots, stored as a negative height.
  ASSERT_TRUE(point.CreatePointFont(1000, u"Arial", &r.dc));  // 100 points in 300-dpi dots
  LOGFONTW lf;
  point.GetLogFont(&lf);
  EXPECT_NEAR(lf.lfHeight, -417, 2);

  CFont narrow;
  // A nonzero width stretches the face to that average character width. In a fixed-pitch face four
  // characters then take 4 * 24 = 96.
  narrow.CreateFont(-50, 24, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Courier New");
  r.dc.SelectObject(&narrow);
  TEXTMETRICW tm;
  ASSERT_TRUE(r.dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmAveCharWidth, 24);
  EXPECT_EQ(r.dc.GetTextExtent(u"abcd").cx, 96);
  EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // fixed pitch
}

TEST(Recording, TextAlignmentAndEscapementPlaceTheBaseline) {
  Recorder r(300);
  CFont upright = MakeFont(u"Arial", -100);
  r.dc.SelectObject(&upright);
  TEXTMETRICW tm;
  r.dc.GetTextMetrics(&tm);
  const int width = r.dc.GetTextExtent(u"AB").cx;

  r.dc.TextOut(100, 200, u"AB");  // top left
  EXPECT_NEAR(r.Last().origin.x, 100, 0.5);
  // The default alignment puts the reference at the top of the cell, while the recorded origin
  // lies on the baseline, one ascent lower.
  EXPECT_NEAR(r.Last().origin.y, 200 + tm.tmAscent, 0.6);
  EXPECT_EQ(r.Last().advances.size(), 2u);

  r.dc.SetTextAlign(TA_CENTER | TA_BASELINE);
  r.dc.TextOut(100, 200, u"AB");
  EXPECT_NEAR(r.Last().origin.x, 100 - width / 2.0, 0.6);
  EXPECT_NEAR(r.Last().origin.y, 200, 1e-9);

  // Turned a quarter anticlockwise: the text runs up the page and the top
  // of the characters faces left, so the baseline lies right of the reference.
  CFont turned = MakeFont(u"Arial", -100, 900);
  r.dc.SelectObject(&turned);
  r.dc.SetTextAlign(TA_LEFT | TA_TOP);
  r.dc.TextOut(100, 200, u"AB");
  const DrawCall& call = r.Last();
  // The resolved font holds degrees, while its LOGFONT keeps tenths of a degree.
  EXPECT_DOUBLE_EQ(call.font.escapement, 90);
  EXPECT_EQ(call.font.logFont.lfEscapement, 900);
  EXPECT_NEAR(call.origin.x, 100 + tm.tmAscent, 0.6);
  EXPECT_NEAR(call.origin.y, 200, 1e-6);
  // After a quarter turn the box swaps its sides: the advance runs vertically and the cell height
  // horizontally.
  EXPECT_NEAR(call.rect.Height(), width, 2);
  EXPECT_NEAR(call.rect.Width(), tm.tmHeight, 2);
  EXPECT_LE(call.rect.bottom, 201);  // it grows upwards from the reference
}

TEST(Recording, ExtTextOutTakesGivenAdvancesBoxAndCurrentPosition) {
  Recorder r(96);
  CFont font = MakeFont(u"Arial", -50);
  r.dc.SelectObject(&font);
  const int dx[] = {30, 60, 90};
  const CRect box(0, 0, 300, 150);
  // ETO_OPAQUE shows up as the fill and ETO_CLIPPED as the clip, both from the same box mapped to
  // 96 x 48 pixels. The given advances replace the font's own and are scaled without rounding: 30
  // dots are 9.6 pixels.
  r.dc.ExtTextOut(0, 0, ETO_OPAQUE | ETO_CLIPPED, &box, u"abc", dx);
  const DrawCall& call = r.Last();
  ASSERT_EQ(call.advances.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(call.advances[i], dx[i] * 96 / 300.0, 1e-9);  // dots to pixels
  EXPECT_TRUE(call.fill);
  EXPECT_EQ(call.rect, CRect(0, 0, 96, 48));
  ASSERT_TRUE(call.clip);
  EXPECT_EQ(call.clip->Box(), CRect(0, 0, 96, 48));

  // Updating the current position: each run starts where the last one ended.
  r.dc.SetTextAlign(TA_UPDATECP);
  r.dc.MoveTo(300, 0);
  // With TA_UPDATECP the coordinates passed here are ignored. The text starts at the current
  // position, 300 dots or pixel 96, and moves it on by its extent.
  r.dc.TextOut(0, 0, u"ab");
  const int ab = r.dc.GetTextExtent(u"ab").cx;
  EXPECT_EQ(r.dc.GetCurrentPosition(), CPoint(300 + ab, 0));
  EXPECT_NEAR(r.Last().origin.x, 96, 0.5);
}

TEST(Recording, DrawTextWrapsCentresAndMeasures) {
  Recorder r(300);
  CFont font = MakeFont(u"Arial", -40);
  r.dc.SelectObject(&font);
  TEXTMETRICW tm;
  r.dc.GetTextMetrics(&tm);
  const int word = r.dc.GetTextExtent(u"Placeholder").cx;
  // Wide enough for one word but not for two, so the text has to break into two lines.
  CRect calc(0, 0, word + 5, 0);
  // DT_CALCRECT only measures: it writes the needed size into the rectangle, here narrowed to the
  // width of one word, and records no call.
  const int height = r.dc.DrawText(u"Placeholder Placeholder", &calc, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(height, 2 * tm.tmHeight);
  EXPECT_EQ(calc.Height(), height);
  EXPECT_EQ(calc.Width(), word);
  EXPECT_TRUE(r.surface->Calls().empty());

  CRect box(0, 0, 1000, 500);
  // The ampersand marks the next letter as a shortcut and is taken out of the recorded text, so
  // the centring is computed from the width of "Centre" alone.
  r.dc.DrawText(u"&Centre", &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  ASSERT_EQ(r.surface->Calls().size(), 1u);
  const DrawCall& call = r.Last();
  EXPECT_EQ(call.text, u"Centre");
  const int w = r.dc.GetTextExtent(u"Centre").cx;
  EXPECT_NEAR(call.origin.x, (1000 - w) / 2, 1);
  // Vertical centring places the cell, and the baseline then lies one ascent below the top of that
  // cell.
  EXPECT_NEAR(call.origin.y, (500 - tm.tmHeight) / 2 + tm.tmAscent, 1);
  ASSERT_TRUE(call.clip);
  EXPECT_EQ(call.clip->Box(), CRect(0, 0, 1000, 500));
  // The clip of DrawText does not outlive it.
  r.dc.TextOut(0, 0, u"x");
  EXPECT_FALSE(r.Last().clip);
}

}  // namespace
