#include <gtest/gtest.h>

#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"

#include <QImage>

#include <memory>

namespace {

using platform::PainterSurface;
using platform::PixelImage;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A white picture in memory, one logical unit per pixel.
struct Canvas {
  explicit Canvas(int width = 100, int height = 100)
      : pixels(std::make_shared<PixelImage>(width, height, kWhite)),
        dc(std::make_shared<PainterSurface>(pixels, 300, 300)) {}
  COLORREF At(int x, int y) const { return pixels->Pixel(x, y); }
  std::shared_ptr<PixelImage> pixels;
  CDC dc;
};

TEST(Raster, RectangleOutlineAndFillStopBeforeRightAndBottom) {
  Canvas c;
  CBrush red(kRed);
  c.dc.SelectObject(&red);
  c.dc.Rectangle(10, 10, 20, 20);
  EXPECT_EQ(c.At(10, 10), kBlack);
  EXPECT_EQ(c.At(19, 19), kBlack);
  EXPECT_EQ(c.At(19, 10), kBlack);
  EXPECT_EQ(c.At(20, 20), kWhite);
  EXPECT_EQ(c.At(20, 15), kWhite);
  EXPECT_EQ(c.At(15, 20), kWhite);
  EXPECT_EQ(c.At(11, 11), kRed);
  EXPECT_EQ(c.At(18, 18), kRed);
  EXPECT_EQ(c.pixels->InkBox(kWhite), CRect(10, 10, 20, 20));

  // FillRect takes left..right-1 with no outline.
  CBrush blue(kBlue);
  const CRect area(30, 30, 40, 35);
  c.dc.FillRect(&area, &blue);
  EXPECT_EQ(c.pixels->CountPixels(CRect(0, 0, 100, 100), kBlue), 50);
  EXPECT_EQ(c.At(39, 34), kBlue);
  EXPECT_EQ(c.At(40, 34), kWhite);
}

TEST(Raster, LinesLeaveOutTheirLastPixel) {
  Canvas c;
  c.dc.MoveTo(10, 50);
  c.dc.LineTo(20, 50);
  EXPECT_EQ(c.At(10, 50), kBlack);
  EXPECT_EQ(c.At(19, 50), kBlack);
  EXPECT_EQ(c.At(20, 50), kWhite);
  EXPECT_EQ(c.pixels->CountPixels(CRect(0, 0, 100, 100), kBlack), 10);
}

TEST(Raster, EllipsesArcsAndPiesCoverTheirInsides) {
  Canvas c;
  CBrush red(kRed);
  c.dc.SelectObject(&red);
  c.dc.Ellipse(10, 10, 51, 51);
  EXPECT_EQ(c.At(30, 30), kRed);
  EXPECT_EQ(c.At(11, 11), kWhite);  // corners of the box stay clear
  EXPECT_EQ(c.At(30, 10), kBlack);  // the outline touches the box
  EXPECT_EQ(c.pixels->InkBox(kWhite), CRect(10, 10, 51, 51));

  Canvas pie;
  pie.dc.SelectObject(&red);
  // The quarter from the right-hand ray anticlockwise to the top ray.
  pie.dc.Pie(0, 0, 61, 61, 60, 30, 30, 0);
  EXPECT_EQ(pie.At(40, 20), kRed);
  EXPECT_EQ(pie.At(20, 20), kWhite);
  EXPECT_EQ(pie.At(40, 40), kWhite);
}

TEST(Raster, NotXorRubberBandsDrawnTwiceLeaveThePicture) {
  Canvas c;
  CBrush red(kRed);
  const CRect block(20, 20, 60, 60);
  c.dc.FillRect(&block, &red);
  const PixelImage before = *c.pixels;

  c.dc.SetROP2(R2_NOTXORPEN);
  c.dc.SelectStockObject(NULL_BRUSH);
  CPen dotted(PS_DOT, 0, kBlack);
  const auto band = [&] {
    c.dc.Rectangle(10, 10, 50, 45);
    c.dc.MoveTo(0, 0);
    c.dc.LineTo(99, 70);
    const POINT outline[] = {{5, 90}, {50, 5}, {95, 90}, {5, 90}};
    c.dc.Polyline(outline, 4);
    c.dc.Ellipse(30, 30, 80, 80);
  };
  for (CPen* pen : {static_cast<CPen*>(nullptr), &dotted}) {
    if (pen) c.dc.SelectObject(pen);
    band();
    EXPECT_NE(c.pixels->CountPixels(CRect(0, 0, 100, 100), kBlack), 0);  // visible once
    band();
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) ASSERT_EQ(c.At(x, y), before.Pixel(x, y)) << x << "," << y;
    }
  }
  // Over red the not-xor pen shows the inverse of nothing: ~(0 ^ red) is cyan.
  c.dc.SelectStockObject(BLACK_PEN);
  c.dc.MoveTo(30, 30);
  c.dc.LineTo(40, 30);
  EXPECT_EQ(c.At(35, 30), RGB(0, 255, 255));
}

TEST(Raster, MixModesCombinePenAndPicture) {
  struct Case {
    int rop;
    COLORREF pen;
    COLORREF under;
    COLORREF result;
  };
  const Case cases[] = {
      {R2_COPYPEN, kRed, kBlue, kRed},
      {R2_MASKPEN, RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0)},
      {R2_XORPEN, kRed, kWhite, RGB(0, 255, 255)},
      {R2_WHITE, kBlack, kBlue, kWhite},
      {R2_NOT, kRed, kBlue, RGB(255, 255, 0)},
      {R2_NOP, kRed, kBlue, kBlue},
      {R2_MERGEPEN, kRed, kBlue, RGB(255, 0, 255)},
  };
  for (const Case& k : cases) {
    Canvas c;
    c.dc.FillSolidRect(0, 0, 100, 100, k.under);
    CPen pen(PS_SOLID, 5, k.pen);
    c.dc.SelectObject(&pen);
    c.dc.SetROP2(k.rop);
    c.dc.MoveTo(10, 50);
    c.dc.LineTo(90, 50);
    EXPECT_EQ(c.At(50, 50), k.result) << "mode " << k.rop;
    EXPECT_EQ(c.At(50, 10), k.under) << "mode " << k.rop;
  }
}

TEST(Raster, ClippingKeepsPaintInside) {
  Canvas c;
  c.dc.IntersectClipRect(10, 10, 30, 30);
  c.dc.FillSolidRect(0, 0, 100, 100, kRed);
  EXPECT_EQ(c.pixels->InkBox(kWhite), CRect(10, 10, 30, 30));
  c.dc.SelectClipRgn(nullptr);
  CRgn triangle;
  const POINT corners[] = {{50, 50}, {90, 50}, {50, 90}};
  triangle.CreatePolygonRgn(corners, 3, ALTERNATE);
  c.dc.SelectClipRgn(&triangle);
  c.dc.FillSolidRect(0, 0, 100, 100, kBlue);
  EXPECT_EQ(c.At(55, 55), kBlue);
  EXPECT_EQ(c.At(85, 85), kWhite);
  EXPECT_EQ(c.At(20, 20), kRed);
}

TEST(Raster, PatternBrushesTileFromTheDeviceOrigin) {
  Canvas c;
  // A checkerboard: dark pixels take the text colour, light ones the background.
  const std::uint8_t rows[16] = {0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0};
  CBitmap bitmap;
  bitmap.CreateBitmap(8, 8, 1, 1, rows);
  CBrush pattern;
  pattern.CreatePatternBrush(&bitmap);
  c.dc.SetTextColor(RGB(128, 128, 128));
  c.dc.SetBkColor(kWhite);
  const CRect area(0, 0, 32, 32);
  c.dc.FillRect(&area, &pattern);
  EXPECT_EQ(c.At(0, 0), RGB(128, 128, 128));
  EXPECT_EQ(c.At(1, 0), kWhite);
  EXPECT_EQ(c.At(8, 0), RGB(128, 128, 128));
  EXPECT_EQ(c.At(9, 1), RGB(128, 128, 128));
  EXPECT_EQ(c.pixels->CountPixels(area, RGB(128, 128, 128)), 512);
}

TEST(Raster, TextInksItsCellInTheTextColour) {
  Canvas c(400, 200);
  CFont font;
  font.CreateFont(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  c.dc.SelectObject(&font);
  c.dc.SetTextColor(kBlue);
  c.dc.SetBkMode(TRANSPARENT);
  TEXTMETRICW tm;
  c.dc.GetTextMetrics(&tm);
  const CSize extent = c.dc.GetTextExtent(u"Hello");
  c.dc.TextOut(20, 30, u"Hello");

  const CRect ink = c.pixels->InkBox(kWhite);
  // "H" starts near the reference; the ink ends within the advance; capitals
  // rise to about 0.72 em above the baseline and nothing here descends.
  EXPECT_NEAR(ink.left, 20 + 5, 4);
  EXPECT_LE(ink.right, 20 + extent.cx + 1);
  EXPECT_GE(ink.right, 20 + extent.cx - 8);
  EXPECT_NEAR(ink.bottom, 30 + tm.tmAscent, 1);
  EXPECT_NEAR(ink.Height(), 0.73 * 60, 3);
  EXPECT_GT(c.pixels->CountPixels(ink, kBlue), 200);

  // Opaque mode paints the cell in the background colour first.
  Canvas o(400, 200);
  o.dc.SelectObject(&font);
  o.dc.SetBkColor(kRed);
  o.dc.TextOut(20, 30, u"Hello");
  EXPECT_EQ(o.pixels->InkBox(kWhite), CRect(20, 30, 20 + extent.cx, 30 + tm.tmHeight));
}

// Arabic joins on the screen as it prints: narrower than its letters kept
// apart by zero-width non-joiners, and its first letter at the right.
TEST(Raster, ArabicTextJoinsAndStandsFromTheRight) {
  CFont font;
  font.CreateFont(-60, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"DejaVu Sans");
  auto draw = [&](const std::u16string& text) {
    auto c = std::make_unique<Canvas>(1000, 200);
    c->dc.SelectObject(&font);
    c->dc.SetBkMode(TRANSPARENT);
    c->dc.TextOut(20, 30, text.c_str());
    return c;
  };
  const CRect joined = draw(u"محمد عبد الله")->pixels->InkBox(kWhite);
  const CRect apart =
      draw(u"م\u200Cح\u200Cم\u200Cد ع\u200Cب\u200Cد ا\u200Cل\u200Cل\u200Cه")->pixels->InkBox(kWhite);
  EXPECT_GT(joined.Width(), 40);
  EXPECT_LT(joined.Width() * 10, apart.Width() * 9) << joined.Width() << " against " << apart.Width();
  // Alef (a tall stroke) then beh (low and wide): read from the right, the
  // alef's top stands in the right half.
  const auto both = draw(u"اب");
  const CRect ink = both->pixels->InkBox(kWhite);
  int topX = -1;
  for (int x = ink.left; x < ink.right && topX < 0; ++x)
    if (both->At(x, ink.top) != kWhite) topX = x;
  EXPECT_GT(topX, ink.left + ink.Width() / 2) << ink.left << ".." << ink.right;
}

TEST(Raster, TurnedTextRunsUpThePage) {
  Canvas c(200, 400);
  CFont font;
  font.CreateFont(-60, 0, 900, 900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
  c.dc.SelectObject(&font);
  c.dc.SetBkMode(TRANSPARENT);
  const int advance = c.dc.GetTextExtent(u"Hello").cx;
  c.dc.TextOut(50, 350, u"Hello");
  const CRect ink = c.pixels->InkBox(kWhite);
  EXPECT_GT(ink.Height(), 2 * ink.Width());
  EXPECT_LE(ink.bottom, 351);
  EXPECT_GE(ink.top, 350 - advance - 1);
  EXPECT_GE(ink.left, 50);  // the tops of the letters face left, towards the reference
}

TEST(Raster, MemoryBitmapsCopyAndMaskOntoThePicture) {
  Canvas c;
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&c.dc));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&c.dc, 20, 10));
  ASSERT_NE(memory.SelectObject(&bitmap), &bitmap);
  memory.FillSolidRect(0, 0, 20, 10, kWhite);
  memory.FillSolidRect(0, 0, 10, 10, kRed);
  EXPECT_EQ(bitmap.Pixels()->Pixel(5, 5), kRed);  // drawing lands in the bitmap
  EXPECT_EQ(memory.GetDeviceCaps(HORZRES), 20);

  c.dc.FillSolidRect(0, 0, 100, 100, kBlue);
  ASSERT_TRUE(c.dc.BitBlt(40, 40, 20, 10, &memory, 0, 0, SRCCOPY));
  EXPECT_EQ(c.At(45, 45), kRed);
  EXPECT_EQ(c.At(55, 45), kWhite);
  EXPECT_EQ(c.At(60, 45), kBlue);
  // AND: white leaves the picture, red masks it.
  ASSERT_TRUE(c.dc.BitBlt(0, 0, 20, 10, &memory, 0, 0, SRCAND));
  EXPECT_EQ(c.At(5, 5), kBlack);  // red AND blue
  EXPECT_EQ(c.At(15, 5), kBlue);
  // Stretched to twice the size.
  ASSERT_TRUE(c.dc.StretchBlt(0, 60, 40, 20, &memory, 0, 0, 20, 10, SRCCOPY));
  EXPECT_EQ(c.At(19, 79), kRed);
  EXPECT_EQ(c.At(20, 60), kWhite);
  // A negative extent mirrors: the red left half lands on the right.
  ASSERT_TRUE(c.dc.StretchBlt(80, 85, -20, 10, &memory, 0, 0, 20, 10, SRCCOPY));
  EXPECT_EQ(c.At(75, 90), kRed);
  EXPECT_EQ(c.At(64, 90), kWhite);
}

// A 2x2 bottom-up bitmap: its top row red, its bottom row blue.
struct TwoRowBitmap {
  TwoRowBitmap() {
    info.header.biWidth = 2;
    info.header.biHeight = 2;  // bottom-up
    info.header.biBitCount = 8;
    info.header.biClrUsed = 2;
    info.palette[0] = {0, 0, 255, 0};  // red
    info.palette[1] = {255, 0, 0, 0};  // blue
  }
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(&info); }
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD palette[2];
  } info{};
  const std::uint8_t rows[8] = {1, 1, 0, 0, 0, 0, 0, 0};
};

TEST(Raster, DeviceIndependentBitmapsDrawRightSideUp) {
  Canvas c;
  const TwoRowBitmap bitmap;
  EXPECT_EQ(c.dc.StretchDIBits(10, 10, 20, 20, 0, 0, 2, 2, bitmap.rows, bitmap.Info(), DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(c.At(15, 12), kRed);
  EXPECT_EQ(c.At(15, 28), kBlue);
  EXPECT_EQ(c.pixels->InkBox(kWhite), CRect(10, 10, 30, 30));
}

// A picture or shape many times the size of the surface (an object made
// huge, a deep zoom) paints what lands on the surface without a buffer of
// its own size.
TEST(Raster, HugeBlitsAndShapesPaintOnlyWhatLandsOnTheSurface) {
  const TwoRowBitmap bitmap;
  Canvas c;
  EXPECT_EQ(c.dc.StretchDIBits(10, 10, 400000, 400000, 0, 0, 2, 2, bitmap.rows, bitmap.Info(), DIB_RGB_COLORS, SRCCOPY),
            2);
  EXPECT_EQ(c.At(50, 50), kRed) << "the top half of the picture covers the surface";
  EXPECT_EQ(c.At(5, 5), kWhite);

  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::DeviceCaps caps;
  caps.dpiX = caps.dpiY = 300;
  caps.width = caps.height = 100;
  CDC onDevice(std::make_shared<PainterSurface>(&image, caps));
  CBrush red(kRed);
  onDevice.SelectObject(&red);
  onDevice.Rectangle(-400000, -400000, 400000, 400000);
  EXPECT_EQ(PixelImage::ToColorRef(image.pixel(50, 50)), kRed);
}

// A pattern operation without a constant of its own (pattern or inverted
// picture) follows its truth table; one that reads a source is refused.
TEST(Raster, PatternOperationsFollowTheirTruthTable) {
  Canvas c;
  c.dc.FillSolidRect(0, 0, 50, 100, kBlack);
  CBrush brush(kBlue);
  c.dc.SelectObject(&brush);
  EXPECT_TRUE(c.dc.PatBlt(0, 0, 100, 100, 0x00F50225));
  EXPECT_EQ(c.At(20, 20), kWhite);  // black shows light
  EXPECT_EQ(c.At(70, 20), kBlue);   // white takes the pattern
  EXPECT_FALSE(c.dc.PatBlt(0, 0, 100, 100, SRCCOPY));
}

TEST(Raster, InvertRectAndFocusRectsUndoThemselves) {
  Canvas c;
  c.dc.FillSolidRect(0, 0, 50, 100, kRed);
  const PixelImage before = *c.pixels;
  const CRect cell(20, 20, 80, 40);
  c.dc.InvertRect(&cell);
  EXPECT_EQ(c.At(30, 30), RGB(0, 255, 255));
  EXPECT_EQ(c.At(60, 30), kBlack);
  c.dc.InvertRect(&cell);
  c.dc.DrawFocusRect(&cell);
  EXPECT_NE(c.pixels->CountPixels(CRect(0, 0, 100, 100), kBlack), 0);
  c.dc.DrawFocusRect(&cell);
  EXPECT_EQ(c.pixels->InkBox(kWhite), before.InkBox(kWhite));
  EXPECT_EQ(c.pixels->CountPixels(CRect(0, 0, 100, 100), kRed), 5000);
}

TEST(Raster, GetPixelReadsThroughTheMapping) {
  Canvas c;
  c.dc.SetPixel(3, 4, kRed);
  EXPECT_EQ(c.dc.GetPixel(3, 4), kRed);
  c.dc.SetMapMode(MM_ANISOTROPIC);
  c.dc.SetWindowExt(2, 2);
  c.dc.SetViewportExt(1, 1);
  EXPECT_EQ(c.dc.GetPixel(6, 8), kRed);
  EXPECT_EQ(c.dc.GetPixel(1000, 1000), CLR_INVALID);
}

}  // namespace

namespace {

TEST(Raster, PaintDevicesOfTheHostGetTheSamePicture) {
  const auto scene = [](CDC& dc) {
    CBrush red(kRed);
    dc.SelectObject(&red);
    dc.Rectangle(10, 10, 60, 40);
    CFont font;
    font.CreateFont(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(5, 50, u"Ab");
  };
  Canvas memory;
  scene(memory.dc);

  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::DeviceCaps caps;
  caps.dpiX = caps.dpiY = 300;
  caps.width = caps.height = 100;
  CDC onDevice(std::make_shared<PainterSurface>(&image, caps));
  scene(onDevice);

  int differing = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      differing += PixelImage::ToColorRef(image.pixel(x, y)) != memory.At(x, y);
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

TEST(Raster, PushButtonFramesBevelAndShrinkTheirRectangle) {
  Canvas c;
  CRect button(10, 10, 60, 30);
  EXPECT_TRUE(c.dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
  EXPECT_EQ(button, CRect(12, 12, 58, 28));
  EXPECT_EQ(c.At(10, 10), kWhite);               // highlight, top left
  EXPECT_EQ(c.At(59, 29), RGB(64, 64, 64));      // dark shadow, bottom right
  EXPECT_EQ(c.At(30, 20), RGB(192, 192, 192));   // face
  EXPECT_EQ(c.At(60, 30), kWhite);               // outside
  CRect other(0, 0, 5, 5);
  EXPECT_FALSE(c.dc.DrawFrameControl(&other, 1, 0));
}

}  // namespace

namespace {

TEST(Raster, RegionFramesHatchesAndPatternBlits) {
  Canvas c;
  CRgn square;
  square.CreateRectRgn(10, 10, 40, 40);
  CBrush black(kBlack);
  ASSERT_TRUE(c.dc.FrameRgn(&square, &black, 2, 2));
  EXPECT_EQ(c.At(10, 10), kBlack);
  EXPECT_EQ(c.At(11, 25), kBlack);
  EXPECT_EQ(c.At(12, 25), kWhite);  // the band is two pixels wide, inside
  EXPECT_EQ(c.At(39, 39), kBlack);
  EXPECT_EQ(c.At(40, 39), kWhite);

  // Hatch lines in the brush colour; gaps keep the picture when transparent.
  Canvas h;
  h.dc.FillSolidRect(0, 0, 100, 100, kBlue);
  CBrush hatch;
  ASSERT_TRUE(hatch.CreateHatchBrush(HS_CROSS, kRed));
  h.dc.SetBkMode(TRANSPARENT);
  const CRect area(0, 0, 32, 32);
  h.dc.FillRect(&area, &hatch);
  const int red = h.pixels->CountPixels(area, kRed);
  EXPECT_GT(red, 100);
  EXPECT_EQ(red + h.pixels->CountPixels(area, kBlue), 32 * 32);
  h.dc.SetBkMode(OPAQUE);
  h.dc.SetBkColor(kWhite);
  h.dc.FillRect(&area, &hatch);
  EXPECT_EQ(h.pixels->CountPixels(area, kRed) + h.pixels->CountPixels(area, kWhite), 32 * 32);

  // The highlight of a cell: the brush inverted into the picture, twice is nothing.
  Canvas p;
  CBrush brush(RGB(0, 0, 128));
  p.dc.SelectObject(&brush);
  ASSERT_TRUE(p.dc.PatBlt(10, 10, 20, 20, PATINVERT));
  EXPECT_EQ(p.At(15, 15), RGB(255, 255, 127));
  p.dc.PatBlt(10, 10, 20, 20, PATINVERT);
  EXPECT_EQ(p.pixels->InkBox(kWhite), CRect());
  EXPECT_FALSE(p.dc.PatBlt(0, 0, 5, 5, SRCCOPY));
}

TEST(Raster, BitmapRowsReadBackAsDeviceIndependentBitmaps) {
  Canvas c;
  CDC memory;
  memory.CreateCompatibleDC(&c.dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&c.dc, 3, 2);
  memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 3, 2, kWhite);
  memory.SetPixel(0, 0, kRed);
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD unused[1];
  } info{};
  info.header.biBitCount = 24;
  auto* bmi = reinterpret_cast<BITMAPINFO*>(&info);
  EXPECT_EQ(memory.GetDIBits(&bitmap, 0, 2, nullptr, bmi, DIB_RGB_COLORS), 2);  // header only
  EXPECT_EQ(info.header.biWidth, 3);
  std::vector<std::uint8_t> rows(info.header.biSizeImage);
  ASSERT_EQ(memory.GetDIBits(&bitmap, 0, 2, rows.data(), bmi, DIB_RGB_COLORS), 2);
  // Bottom-up: the top-left red pixel is in the second row in memory.
  const int stride = 12;
  EXPECT_EQ(rows[stride + 2], 255);
  EXPECT_EQ(rows[stride + 1], 0);
  EXPECT_EQ(rows[2], 255);
  EXPECT_EQ(rows[1], 255);
}

}  // namespace
