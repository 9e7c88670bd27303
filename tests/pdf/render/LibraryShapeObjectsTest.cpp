// Circle objects drawn through the real module and rendered at 72 dpi (one
// pixel a point): a quarter and a sector show where the design view shows
// them.
#include <gtest/gtest.h>

#include <algorithm>

#include "LibraryPage.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/CFormCircle.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

// The darkest pixel within two pixels of (x, y).
int DarkestNear(const LibraryPage::Pixels& pixels, int x, int y)
{
    int darkest = 255;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            darkest = std::min<int>(darkest, pixels.At(x + dx, y + dy));
    return darkest;
}

struct InkProbe {
    const char* where;
    int x, y;
    bool dark;
};

void DrawCircleAndProbe(const char* name, int quarters, int fill, const std::vector<InkProbe>& probes)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    auto doc = std::make_unique<OrvexDoc_struct>();
    CreateDocColorSlot(*doc, PackRgb(0, 0, 0), 0, false);
    CreateDocColorSlot(*doc, PackRgb(255, 255, 255), 0, false);
    CPDFGenerator generator(page.Calls(), *doc);
    generator.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
    generator.ResetDrawingState(false);

    // Centre (240, 240) points, radius 120 points.
    CFormCircle circle;
    circle.centreX = value_unit::Resolved(1000000, 0);
    circle.centreY = value_unit::Resolved(1000000, 0);
    circle.radius = value_unit::Resolved(500000, 0);
    circle.quarters = quarters;
    circle.width = fill < 0 ? 10 : 0;
    if (fill >= 0) {
        circle.diagonals = 3;
        circle.fills[fill] = {6, 0, 0};
        circle.sectorMask = 1 << fill;
    }
    generator.DrawCircleObject(circle, {0, 0}, false);

    const auto pdf = page.Save(name);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const LibraryPage::Pixels pixels = page.Render(pdf);
    ASSERT_EQ(pixels.width, 612);
    for (const InkProbe& p : probes)
        EXPECT_EQ(DarkestNear(pixels, p.x, p.y) < 128, p.dark) << name << ": " << p.where;
}

TEST(LibraryShapeObjects, TheTopLeftQuarterIsInkedTopLeft)
{
    // The arc passes 120 x cos 45 = 85 points from the centre on each axis.
    DrawCircleAndProbe("quarter.pdf", 1, -1,
                       {{"top left", 155, 155, true},
                        {"top right", 325, 155, false},
                        {"bottom left", 155, 325, false},
                        {"bottom right", 325, 325, false}});
}

TEST(LibraryShapeObjects, TheTopSectorIsFilledAboveTheCentre)
{
    DrawCircleAndProbe("sector.pdf", 15, 1,
                       {{"above", 240, 180, true},
                        {"below", 240, 300, false},
                        {"left", 180, 240, false},
                        {"right", 300, 240, false}});
}

}  // namespace
