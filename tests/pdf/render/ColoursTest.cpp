/*
 * Checks which colour calls the generator sends to the PDF library for a colour slot, a colour
 * mode and a tint, reading them back as text from the recorder. A test adds slots, looks their
 * values up or passes the slot on, and compares the recorded calls. The generator remembers the
 * last colour sent, whether the separation was added and whether overprint is on, so the table
 * tests put all three back before a case. The later tests cover shading, override colours, slot
 * lookup, number conversions and the passes a shape part is drawn in.
 */
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "pdf/render/PdfColourValues.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Colours : public RenderFixture {};

TEST_F(Colours, StrokeColourCallsByKindModeAndTint)
{
    // Slots 0 and 1 are black and white already, as the grey cases below rely on; these three come
    // after them. The 40 is the tint in percent, which reaches the library as 0.4.
    const int red = AddRgb(PackRgb(255, 0, 0));
    const int magenta = AddCmyk(PackCmyk(0, 255, 0, 0));
    const int spot = AddRgb(PackRgb(0, 0, 255), 40);
    struct Case {
        const char* what;
        int slot;
        int mode;
        bool tinted;
        std::vector<std::string> expected;
    };
    // In mode 2 every colour becomes black ink alone, as one minus its lightness. Red counts
    // 0.2125 towards lightness, so 1 - 0.2125 = 0.7875; blue counts 0.0721, which gives 0.9279.
    const Case cases[] = {
        {"rgb", red, 0, false, {"DPLSetLineColor 1 0 0"}},
        // The form list holds RGB; the stroke must still get the CMYK inks.
        {"cmyk", magenta, 0, false, {"DPLSetLineColorCMYK 0 1 0 0"}},
        {"spot", spot, 0, true,
         {"DPLAddSeparationColor Clear 0 1 0 0 0", "DPLSetOverprint 1 1 1", "DPLSetLineColorSep Clear 0.4"}},
        {"grey black", 0, 2, false, {"DPLSetLineColorCMYK 0 0 0 1"}},
        {"grey white", 1, 2, false, {"DPLSetLineColorCMYK 0 0 0 0"}},
        {"grey red", red, 2, false, {"DPLSetLineColorCMYK 0 0 0 0.7875"}},
        {"grey spot is never a separation", spot, 2, true, {"DPLSetLineColorCMYK 0 0 0 0.9279"}},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        generator_.colorMode = c.mode;
        // The separation and overprint flags are cleared by hand, or a second tinted case would
        // miss its first two calls. ResetDrawingState(true) makes the generator forget the last
        // colour without sending anything, which the exact comparison below depends on.
        generator_.separationAdded = false;
        generator_.overprint = false;
        generator_.ResetDrawingState(true);
        bool cmyk = false;
        const uint32_t value = generator_.GetFormColorValue(c.slot, cmyk);
        // Reads back the tint stored with the slot. An untinted case passes 0, which selects the
        // ordinary colour call.
        const int32_t tint = c.tinted ? GetDocColorTint(*doc_, c.slot) : 0;
        generator_.SetStrokeColor(value, cmyk, tint, 0);
        generator_.SetStrokeColor(value, cmyk, tint, 0);  // cached: no second call
        EXPECT_EQ(pdf_.calls, c.expected) << c.what;
    }
}

TEST_F(Colours, FillColourCallsByKindModeAndTint)
{
    const int green = AddRgb(PackRgb(0, 255, 0));
    // An ink of 51 out of 255 is sent as 0.2. In grey, cyan loses red's share of the lightness and
    // the black ink takes a fifth of the rest: 1 - 0.8 x (1 - 0.2125) = 0.37.
    const int cyan = AddCmyk(PackCmyk(255, 0, 0, 51));
    struct Case {
        const char* what;
        int slot;
        int mode;
        int32_t tint;
        bool suppress;
        std::vector<std::string> expected;
    };
    // The green slot has no tint of its own; the 25 comes in as an argument and is enough to
    // select the separation. With separationSuppress set, the same call falls back to the plain
    // colour.
    const Case cases[] = {
        {"rgb", green, 0, 0, false, {"DPLSetFillColor 0 1 0"}},
        {"cmyk", cyan, 0, 0, false, {"DPLSetFillColorCMYK 1 0 0 0.2"}},
        {"tint", green, 0, 25, false,
         {"DPLAddSeparationColor Clear 0 1 0 0 0", "DPLSetOverprint 1 1 1", "DPLSetFillColorSep Clear 0.25"}},
        {"tint suppressed", green, 0, 25, true, {"DPLSetFillColor 0 1 0"}},
        {"grey cmyk", cyan, 2, 0, false, {"DPLSetFillColorCMYK 0 0 0 0.37"}},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        generator_.colorMode = c.mode;
        generator_.separationSuppress = c.suppress;
        generator_.separationAdded = false;
        generator_.overprint = false;
        generator_.ResetDrawingState(true);
        generator_.ApplyFillColor(c.slot, c.tint, 0);
        EXPECT_EQ(pdf_.calls, c.expected) << c.what;
    }
}

TEST_F(Colours, EqualFillsInARowReachTheLibraryOnce)
{
    const int green = AddRgb(PackRgb(0, 128, 0));
    const int cmyk = AddCmyk(PackCmyk(0, 128, 0, 0));
    generator_.ApplyFillColor(green, 0, 0);
    generator_.ApplyFillColor(green, 0, 0);
    generator_.ApplyFillColor(cmyk, 0, 0);
    generator_.ApplyFillColor(cmyk, 0, 0);
    generator_.ApplyFillColor(green, 0, 0);
    // Named() matches the beginning of a call, so the CMYK call is counted too: green, CMYK, and
    // green again make three.
    EXPECT_EQ(pdf_.Named("DPLSetFillColor").size(), 3u);
    generator_.ResetDrawingState(true);  // a new page forgets the cache
    pdf_.Clear();
    generator_.ApplyFillColor(green, 0, 0);
    EXPECT_EQ(pdf_.calls.size(), 1u);
}

TEST_F(Colours, SeparationIsAddedOnceAndOverprintStaysOn)
{
    const int spot = AddRgb(PackRgb(0, 0, 0), 50);
    // While the library refuses, the two fills with 30 both ask again, although the second sends
    // no new colour. Three fills and the line, which is accepted, make the four requests counted
    // below.
    pdf_.separationResult = 0;  // refused first: asked again next time
    generator_.ApplyFillColor(spot, 50, 0);
    generator_.ApplyFillColor(spot, 30, 0);
    generator_.ApplyFillColor(spot, 30, 0);
    pdf_.separationResult = 1;
    generator_.ApplyLineColor(0, false, 30, 0);
    generator_.ApplyFillColor(spot, 50, 0);
    // Every use asks again until the library takes it, then never again.
    EXPECT_EQ(pdf_.Named("DPLAddSeparationColor").size(), 4u);
    EXPECT_TRUE(generator_.separationAdded);
    EXPECT_THAT(pdf_.Named("DPLSetOverprint"), ElementsAre("DPLSetOverprint 1 1 1"));
    // The repeated 0.3 is missing because the fill was unchanged. The stroke in between does not
    // touch the remembered fill.
    EXPECT_THAT(pdf_.Named("DPLSetFillColorSep"),
                ElementsAre("DPLSetFillColorSep Clear 0.5", "DPLSetFillColorSep Clear 0.3", "DPLSetFillColorSep Clear 0.5"));
    generator_.SetOverprint(false);
    EXPECT_EQ(pdf_.calls.back(), "DPLSetOverprint 0 0 0");
}

TEST_F(Colours, ShadedFillsFollowTheLightnessTable)
{
    const int red = AddRgb(PackRgb(255, 0, 0));
    const int magenta = AddCmyk(PackCmyk(0, 255, 0, 0));
    struct Case {
        ShadeRecord shade;
        int slot;
        const char* expected;  // null: no colour set
    };
    // The first number of a shade is its kind, the second a percentage. Kind 6 passes the slot's
    // colour on, which keeps magenta in CMYK; kind 7 runs from white at 0 to black at 100.
    // Lightness 95 leaves 0.9 for green and blue, and 0.9 x 255 = 229.5 is cut to 229, sent as
    // 0.898.
    const Case cases[] = {
        {{6, 0}, red, "DPLSetFillColor 1 0 0"},
        {{1, 0}, red, "DPLSetFillColor 1 0.898 0.898"},  // lightness 95
        {{5, 0}, red, "DPLSetFillColor 1 0.2 0.2"},
        {{7, 100}, red, "DPLSetFillColor 0 0 0"},  // lightness 0 is black for any hue
        {{7, 0}, red, "DPLSetFillColor 1 1 1"},
        {{6, 0}, magenta, "DPLSetFillColorCMYK 0 1 0 0"},
        // Shaded CMYK goes out as RGB; the hue constants 0.33333 and 0.66666
        // leave 99 % rather than 100 %.
        {{3, 0}, magenta, "DPLSetFillColor 0.9882 0.698 0.9882"},
        {{8, 0}, red, nullptr},
        {{0, 0}, red, nullptr},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        generator_.ResetDrawingState(true);
        const int result = generator_.ApplyShadedFillColor(c.shade, c.slot, 0, 0);
        // A kind that sets no colour must say so by returning 0 as well as by sending nothing.
        if (c.expected == nullptr) {
            EXPECT_EQ(result, 0) << c.shade.kind;
            EXPECT_THAT(pdf_.calls, IsEmpty());
        } else {
            EXPECT_THAT(pdf_.calls, ElementsAre(c.expected)) << c.shade.kind;
        }
    }
}

TEST_F(Colours, OverrideColourReplacesTheSlotOfShadedFills)
{
    const int red = AddRgb(PackRgb(255, 0, 0));
    const FormOverrideColor blue{PackRgb(0, 0, 255), 0, 0, 0};
    // The generator is given a pointer, so the colour has to outlive both calls. The shaded fill
    // is asked for red yet sends blue, and the override call then finds blue already set.
    generator_.formOverrideColor = &blue;
    generator_.ApplyShadedFillColor({6, 0}, red, 0, 0);
    generator_.ApplyOverrideFillColor(0, 0);  // same colour: cached
    EXPECT_THAT(pdf_.calls, ElementsAre("DPLSetFillColor 0 0 1"));
}

TEST_F(Colours, SeparationPassTestsSkipWhiteAndZeroWidth)
{
    const int tintedRed = AddRgb(PackRgb(255, 0, 0), 50);
    const int tintedWhite = AddRgb(PackRgb(255, 255, 255), 50);
    const int plain = AddRgb(PackRgb(0, 255, 0));
    // An output of the tests below, written on every call: it tells whether the separation pass is
    // needed. The returned value tells whether the process colour is drawn as well as the
    // separation, so an untinted slot answers false to both.
    bool tinted = false;
    EXPECT_TRUE(generator_.HasSeparationStroke(tintedRed, 3, tinted));
    EXPECT_TRUE(tinted);
    EXPECT_FALSE(generator_.HasSeparationStroke(tintedWhite, 3, tinted));
    EXPECT_TRUE(tinted) << "white: the separation pass alone";
    EXPECT_FALSE(generator_.HasSeparationStroke(tintedRed, 0, tinted));
    EXPECT_FALSE(tinted);
    EXPECT_FALSE(generator_.HasSeparationStroke(plain, 3, tinted));
    EXPECT_FALSE(tinted);
    EXPECT_TRUE(generator_.HasSeparationFill(false, true, tintedRed, tinted));
    // With the first flag set there is no separation fill, even for a tinted slot.
    EXPECT_FALSE(generator_.HasSeparationFill(true, true, tintedRed, tinted));
    EXPECT_FALSE(tinted);
    EXPECT_FALSE(generator_.HasSeparationPathFill(false, false, tintedRed, tinted));
}

TEST_F(Colours, FormColourBeyondTheListIsWhiteForSlotOneElseBlack)
{
    // One entry is left on purpose, because an empty list sends the lookup to the document
    // instead.
    generator_.formColors.resize(1);
    // Starts as true so that the false below proves the lookup wrote it.
    bool cmyk = true;
    EXPECT_EQ(generator_.GetFormColorValue(1, cmyk), 0xFFFFFFu);
    EXPECT_FALSE(cmyk);
    EXPECT_TRUE(generator_.IsFormColorWhite(1));
    EXPECT_EQ(generator_.GetFormColorValue(5, cmyk), 0u);
}

TEST_F(Colours, WithoutAFormColourListTheSlotComesFromTheDocument)
{
    const int teal = AddRgb(PackRgb(0, 128, 128));
    const int cyan = AddCmyk(PackCmyk(255, 0, 0, 51));
    generator_.formColors.clear();
    bool cmyk = true;
    EXPECT_EQ(generator_.GetFormColorValue(teal, cmyk), PackRgb(0, 128, 128));
    EXPECT_FALSE(cmyk);
    EXPECT_EQ(generator_.GetFormColorValue(cyan, cmyk), PackCmyk(255, 0, 0, 51));
    EXPECT_TRUE(cmyk);
    // colorCount is the first index past the document's slots, and it reads as black.
    EXPECT_EQ(generator_.GetFormColorValue(doc_->Colours.colorCount, cmyk), 0u);
}

TEST_F(Colours, PageStartSetsBlackColours)
{
    generator_.ResetDrawingState(false);
    EXPECT_THAT(pdf_.calls, ElementsAre("DPLNormalizePage 0", "DPLSetFillColor 0 0 0", "DPLSetTextColorCMYK 0 0 0 1",
                                        "DPLSetTextColor 0 0 0", "DPLSetLineColor 0 0 0"));
    // The black line colour goes to the library without being noted as the current stroke, unlike
    // a colour set through SetStrokeColor().
    EXPECT_EQ(generator_.state.strokeValue, DrawingStateCache::kUnknown);
}

// Halves are rounded away from zero on both sides. Hue is in degrees, saturation and lightness in
// percent. A value of 0 is white as CMYK, being no ink, but black as RGB, so a value means nothing
// without its cmyk flag.
TEST(ColourNumbers, RoundingAndShadeConversions)
{
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(-2.49), -2);
    const ShadeHsl hsl = ShadeRgbToHsl(PackRgb(255, 0, 0));
    EXPECT_EQ(hsl.hue, 0);
    EXPECT_EQ(hsl.saturation, 100);
    EXPECT_EQ(hsl.lightness, 50);
    const ShadeHsl blue = ShadeRgbToHsl(PackRgb(0, 0, 255));
    EXPECT_EQ(blue.hue, 240);
    EXPECT_TRUE(IsWhiteColorValue(0, true));
    EXPECT_FALSE(IsWhiteColorValue(0, false));
    EXPECT_TRUE(IsWhiteColorValue(0xFFFFFF, false));
}

}  // namespace

namespace {

class ShapePasses : public RenderFixture {};

TEST_F(ShapePasses, TintedPartsAreDrawnTwiceOrOnceBySeparation)
{
    using Part = CPDFGenerator::ShapePart;
    const int tintedRed = AddRgb(PackRgb(255, 0, 0), 40);
    const int tintedWhite = AddRgb(PackRgb(255, 255, 255), 40);
    const int plain = AddRgb(PackRgb(0, 255, 0));
    struct Case {
        const char* what;
        bool suppress;
        Part part;
        int slot;
        bool patterned, shadingFlag;
        std::vector<bool> expected;
    };
    // Each entry of the expected list is one pass, true for the separation. Order matters: the
    // process colour comes first. Under suppression a tinted border or fill gets no pass at all,
    // while a tinted line is still drawn once in its process colour.
    const Case cases[] = {
        {"tinted border: process, then separation", false, Part::Border, tintedRed, false, false, {false, true}},
        {"white tinted border: separation only", false, Part::Border, tintedWhite, false, false, {true}},
        {"plain border", false, Part::Border, plain, false, false, {false}},
        {"tinted shaded fill", false, Part::Fill, tintedRed, false, true, {false, true}},
        {"patterned fill prints no separation", false, Part::Fill, tintedRed, true, true, {false}},
        {"suppressed: tinted border left out", true, Part::Border, tintedRed, false, false, {}},
        {"suppressed: tinted shaded fill left out", true, Part::Fill, tintedRed, false, true, {}},
        {"suppressed: plain border once", true, Part::Border, plain, false, false, {false}},
        {"suppressed: lines always once", true, Part::Line, tintedRed, false, false, {false}},
    };
    for (const Case& c : cases) {
        generator_.separationSuppress = c.suppress;
        EXPECT_EQ(generator_.ShapePartPasses(c.part, c.slot, 4, c.patterned, c.shadingFlag), c.expected) << c.what;
    }
}

}  // namespace
