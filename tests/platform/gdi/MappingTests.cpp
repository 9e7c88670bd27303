/*
 * Checks how a CDC turns logical coordinates into device pixels and back under the different
 * mapping modes. The contexts sit on a RecordingSurface whose resolution is chosen per test, so
 * the expected pixels follow from the dpi and the extents alone. Nothing is drawn; the results
 * come from converted points, rectangles and sizes and from the mapping state read back.
 */
#include "platform/gdi/CDC.h"

#include <gtest/gtest.h>

#include "platform/gdi/RecordingSurface.h"

namespace {

using platform::DeviceCaps;
using platform::RecordingSurface;

DeviceCaps Screen(int dpi) {
  DeviceCaps caps;
  caps.dpiX = caps.dpiY = dpi;
  caps.width = 800;
  caps.height = 600;
  return caps;
}

// The view's mapping: logical units are dots at 300 dpi.
void PrepareDots(CDC& dc) {
  // The mode has to come first, because extents set in MM_TEXT are ignored.
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(300, 300);
  dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
}

struct MapCase {
  int dpi;
  CPoint logical;
  CPoint device;
};

class DotMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(DotMapping, MapsDotsToDevicePixelsAndBack) {
  CDC dc(std::make_shared<RecordingSurface>(Screen(GetParam().dpi)));
  PrepareDots(dc);
  CPoint p = GetParam().logical;
  dc.LPtoDP(&p);
  EXPECT_EQ(p, GetParam().device);
  // At 96 dpi a device pixel spans 3.125 dots, so rounding to a pixel loses up to 1.5625 dots and
  // rounding back to a whole dot up to 0.5 more.
  dc.DPtoLP(&p);
  // Back to within the size of one device pixel.
  EXPECT_NEAR(p.x, GetParam().logical.x, 300.0 / GetParam().dpi / 2 + 0.5);
  EXPECT_NEAR(p.y, GetParam().logical.y, 300.0 / GetParam().dpi / 2 + 0.5);
}

// At 96 dpi a dot is 0.32 pixel and results round to the nearest: 10 dots are 3.2 and give 3,
// while (1, 2) is (0.32, 0.64) and gives (0, 1).
INSTANTIATE_TEST_SUITE_P(Cases, DotMapping,
                         ::testing::Values(MapCase{96, {300, 600}, {96, 192}}, MapCase{96, {150, 150}, {48, 48}},
                                           MapCase{96, {-300, 10}, {-96, 3}}, MapCase{96, {1, 2}, {0, 1}},
                                           MapCase{300, {1234, 5678}, {1234, 5678}},
                                           MapCase{600, {1234, 5}, {2468, 10}},
                                           MapCase{120, {2550, 3300}, {1020, 1320}}));

TEST(Mapping, OriginsShiftBeforeAndAfterScaling) {
  CDC dc(std::make_shared<RecordingSurface>(Screen(96)));
  PrepareDots(dc);
  dc.SetViewportOrg(10, 20);   // device pixels
  dc.SetWindowOrg(300, 600);   // logical units
  CPoint p(300, 600);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(10, 20));
  // The window origin is taken off before scaling and the viewport origin added after: (600 - 300)
  // * 96 / 300 + 10 = 106.
  CPoint q(600, 900);
  dc.LPtoDP(&q);
  EXPECT_EQ(q, CPoint(106, 116));
  CRect r(300, 600, 600, 900);
  dc.LPtoDP(&r);
  EXPECT_EQ(r, CRect(10, 20, 106, 116));
  // A handle of 5 x 5 device pixels in logical units.
  SIZE handle{5, 5};
  // A size is only scaled, so the origins set above play no part: 5 * 300 / 96 = 15.625, rounded
  // to 16.
  dc.DPtoLP(&handle);
  EXPECT_EQ(handle.cx, 16);
  EXPECT_EQ(handle.cy, 16);
}

TEST(Mapping, ExtentsOnlyChangeInScalableModes) {
  CDC dc(std::make_shared<RecordingSurface>(Screen(96)));
  dc.SetWindowExt(300, 300);
  EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
  EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
  dc.SetWindowExt(300, 300);
  dc.SetViewportExt(0, 96);  // refused
  EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
  EXPECT_EQ(dc.SetMapMode(99), 0);
  EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
}

TEST(Mapping, IsotropicKeepsUnitsSquare) {
  CDC dc(std::make_shared<RecordingSurface>(Screen(96)));
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  dc.SetViewportExt(200, -400);  // the smaller scale wins, y keeps its direction
  // The scales asked for are 0.2 across and 0.4 down, so the y extent shrinks to 200 and keeps its
  // sign.
  EXPECT_EQ(dc.GetViewportExt(), CSize(200, -200));
  CPoint p(500, 500);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(100, -100));
}

TEST(Mapping, FixedMetricModesTurnYUp) {
  // An inch is 254 tenths of a millimetre, so at 254 dpi one logical unit is exactly one pixel and
  // only the sign of y changes.
  CDC dc(std::make_shared<RecordingSurface>(Screen(254)));
  dc.SetMapMode(MM_LOMETRIC);  // tenths of a millimetre
  CPoint p(100, 100);
  dc.LPtoDP(&p);
  EXPECT_EQ(p, CPoint(100, -100));
}

}  // namespace
