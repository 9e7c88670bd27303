// Trim marks drawn through the real module and rendered at 72 dpi: ink on
// the marks outside the trimmed card, none inside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "LibraryPage.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

int DarkestAround(const LibraryPage::Pixels& pixels, int x, int y)
{
    // Taking the darkest of nine pixels lets a dark probe miss a thin mark by one pixel. For a
    // light probe it is stricter, since all nine must be light.
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            darkest = std::min<int>(darkest, pixels.At(x + dx, y + dy));
    return darkest;
}

TEST(LibraryCropMarks, MarksLieOutsideTheTrimmedCard)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    auto doc = std::make_unique<OrvexDoc_struct>();
    // The page size of the document is the size of the card, so this is what places the marks at
    // the far edges.
    doc->PageSetup.pageWidthDots = 1050;  // 3.5 x 2 inches
    doc->PageSetup.pageHeightDots = 600;
    CPDFGenerator generator(page.Calls(), *doc);
    generator.ResetDrawingState(false);
    // In points the marks are 14.4 long, 7.2 away from the card and about 1 wide. The left mark on
    // the top edge therefore spans roughly x 50.4 to 64.8, and the right one starts at 324 + 7.2 =
    // 331.2.
    generator.job.markLength = 60;
    generator.job.markOffset = 30;
    generator.job.markWidth = 4;
    // The card at (300, 300) dots: 72 to 324 points across, 72 to 216 down.
    generator.DrawCropMarks({300, 300}, false, 0, 0, false, 0);

    const auto pdf = page.Save("marks.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const LibraryPage::Pixels pixels = page.Render(pdf);
    ASSERT_EQ(pixels.width, 612);
    struct Probe {
        const char* where;
        int x, y;
        bool dark;
    };
    // Dark probes sit at the near ends of the marks, so too wide a gap fails them. The light ones
    // check the card itself and a spot 8 points below a mark.
    const Probe probes[] = {
        {"top edge, left mark", 64, 72, true},     {"left edge, mark above", 72, 64, true},
        {"top edge, right mark", 332, 72, true},   {"bottom edge, right mark", 332, 216, true},
        {"right edge, mark below", 324, 224, true}, {"inside the card's corner", 80, 80, false},
        {"beside the card, below its mark", 64, 80, false},  {"the card's middle", 198, 144, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(DarkestAround(pixels, p.x, p.y) < 128, p.dark) << p.where;
}

}  // namespace
