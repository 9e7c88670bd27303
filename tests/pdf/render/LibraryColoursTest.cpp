// Colours drawn through the real module, read back from the page's content
// stream.
#include <gmock/gmock.h>

#include <algorithm>

#include "LibraryPage.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

bool HasLine(const std::vector<std::string>& lines, const std::string& text)
{
    // Compares whole lines, unlike the HasSubstr matches in the test, which also accept an
    // operator inside a longer line.
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST(LibraryColours, FillsOfEveryKindReachTheContentStream)
{
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    auto doc = std::make_unique<OrvexDoc_struct>();
    CreateDocColorSlot(*doc, PackRgb(0, 0, 0), 0, false);
    CreateDocColorSlot(*doc, PackRgb(255, 255, 255), 0, false);
    const int red = CreateDocColorSlot(*doc, PackRgb(255, 0, 0), 0, false);
    const int cyan = CreateDocColorSlot(*doc, PackCmyk(255, 0, 0, 0), 0, true);
    // The one slot created with a non-zero third argument, and the one whose fills come out as
    // separation tints (scn) instead of rg or k.
    const int spot = CreateDocColorSlot(*doc, PackRgb(0, 0, 255), 50, false);
    CPDFGenerator generator(page.Calls(), *doc);
    generator.separationName = u"PANTONE 185 C";
    generator.ResetDrawingState(false);

    struct Case {
        const char* what;
        int slot;
        int32_t tint;
        const char* expected;  // the fill operator line
    };
    // Tints are percentages written as fractions, so 50 becomes .5 and 100 becomes 1. No expected
    // text is contained in another, so a case cannot pass on the line of a different one.
    const Case cases[] = {
        {"rgb", red, 0, "1 0 0 rg"},
        {"cmyk", cyan, 0, "1 0 0 0 k"},
        {"tint of the spot", spot, 50, ".5 scn"},
        {"full spot", spot, 100, "1 scn"},
    };
    double top = 20;
    // The boxes start at 20, 80, 140 and 200 and are 40 high, so they never overlap.
    for (const Case& c : cases) {
        generator.ApplyFillColor(c.slot, c.tint, 0);
        page.Calls().DPLDrawBox(20, top, 100, 40, 1);
        top += 60;
    }
    const auto pdf = page.Save("colours.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const auto lines = page.ContentLines(pdf);
    ASSERT_FALSE(lines.empty());
    for (const Case& c : cases)
        EXPECT_THAT(lines, Contains(HasSubstr(c.expected))) << c.what;

    // The separation is a Separation colour space with its alternate, and
    // overprint is on in the graphics state.
    std::string output;
    // Colour spaces and graphics states are page resources outside the content stream, so
    // ContentLines cannot show them and the whole unpacked file is searched.
    RunRenderCommand("qpdf --qdf --object-streams=disable '" + pdf.string() + "' - | strings", output);
    EXPECT_THAT(output, HasSubstr("/Separation"));
    // A space inside a PDF name is written as #20.
    EXPECT_THAT(output, HasSubstr("PANTONE#20185#20C"));
    EXPECT_THAT(output, HasSubstr("/OP true"));
    EXPECT_TRUE(HasLine(lines, "1 0 0 rg")) << "one operator per colour";
}

}  // namespace
