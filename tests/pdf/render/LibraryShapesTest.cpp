// Shapes drawn through the real module and rendered to pixels at 72 dpi,
// where one pixel is one point (300 / 72 dots).
#include <gtest/gtest.h>

#include "LibraryPage.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

TEST(LibraryShapes, ShapesLandWhereTheirDotsSay)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    auto doc = std::make_unique<OrvexDoc_struct>();
    CreateDocColorSlot(*doc, PackRgb(0, 0, 0), 0, false);
    CreateDocColorSlot(*doc, PackRgb(255, 255, 255), 0, false);
    CPDFGenerator generator(page.Calls(), *doc);
    generator.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
    generator.ResetDrawingState(false);

    // Dots become points by a factor of 72 / 300 = 0.24, so the box from 300 to 600 dots covers 72
    // to 144 points on both axes.
    const ShapeLook solid{12, 0, 0, 0, true};
    BoxGeometry box;
    box.topLeft = {300, 300};
    box.bottomRight = {600, 600};
    generator.DrawBoxShape(box, solid, true, false);
    // Runs from x 72 to 288 points at y 216. A width of 12 dots is 2.88 points, and the square end
    // adds half of it, reaching back to 70.56: pixel 71 is dark, while 295 and 222 stay light.
    generator.DrawLineSegment({300, 900}, {1200, 900}, 12, 0, 0, false);
    CircleGeometry circle;
    circle.centre = {1500, 1500};
    // The radius is 36 points around (360, 360). The probe at (390, 390) lies 42.4 points out, so
    // it would be dark if a square were drawn instead.
    circle.radius = 150;
    generator.DrawCircleShape(circle, solid, true, false);
    PathGeometry triangle;
    // In points the corners are (72, 432), (216, 432) and (72, 576), so the hypotenuse is x + y =
    // 648. The probe (90, 450) sums to 540 and is inside, (200, 560) sums to 760 and is outside.
    triangle.points = {{{300, 1800}}, {{900, 1800}}, {{300, 2400}}};
    triangle.closed = true;
    generator.DrawPathShape(triangle, solid, {}, true, false);
    BoxGeometry frame;
    frame.topLeft = {1200, 300};
    frame.bottomRight = {1800, 600};
    // The same look with the first flag false leaves the inside unpainted and draws the edge
    // alone.
    generator.DrawBoxShape(frame, solid, false, false);

    const auto pdf = page.Save("shapes.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const LibraryPage::Pixels pixels = page.Render(pdf);
    // Pixels::At does not check its bounds, so a wrong page size has to end the test before the
    // probes index the image.
    ASSERT_EQ(pixels.width, 612);
    ASSERT_EQ(pixels.height, 792);
    struct Probe {
        const char* what;
        int x, y;
        bool dark;
    };
    const Probe probes[] = {
        {"box inside", 108, 108, true},     {"left of box", 60, 108, false},
        {"below box", 108, 150, false},     {"line", 150, 216, true},
        {"under line", 150, 222, false},    {"line's square end", 71, 216, true},
        {"past line end", 295, 216, false}, {"circle centre", 360, 360, true},
        {"outside circle", 400, 360, false}, {"circle's corner", 390, 390, false},
        {"triangle", 90, 450, true},        {"past hypotenuse", 200, 560, false},
        {"frame edge", 288, 90, true},      {"frame inside", 360, 108, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixels.At(p.x, p.y) < 128, p.dark) << p.what << " at " << p.x << "," << p.y;
}

}  // namespace
