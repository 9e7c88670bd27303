/*
 * Measures texts, single characters and font heights and compares them with numbers worked out by
 * hand or taken from the drawing layer's faces. Most tests build a record, put it in a slot and
 * measure by slot number; the later ones read a metrics file first and define the font by name.
 * The last argument of String_width chooses the unit: true gives dots at the record's resolution,
 * false dots at 300 dpi. Widths are whole dots, so where the rounding happens matters to the
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/FontSlots.h"
#include "fonts/MeasuredFontFixture.h"
#include "fonts/FontFixture.h"
#include "model/FontMetrics.h"
#include "model/FontTableBits.h"
#include "platform/fonts/FontResolver.h"
#include "platform/fonts/ScaledFont.h"

namespace {

class FontMetrics : public FontFixture {
protected:
    // A proportional font of codes 0x20..0xFF: every code 20 dots wide
    // except those a test sets.
    font_record Proportional(int resolution = 300)
    {
        font_record r = MeasuredFontRecord();
        r.pointSize = 0;
        r.resolution = static_cast<uint16_t>(resolution);
        return r;
    }
    static void SetWidth(font_record& r, int code, uint16_t width) { r.widths[static_cast<size_t>(code - r.firstCode)] = width; }
};

TEST_F(FontMetrics, FixedPitchWidthIsInHundredthsOfADot)
{
    font_record r;
    r.flags = kFontFixedPitch;
    r.fixedWidth = 5976;
    r.resolution = 600;
    PutInSlot(1, r);
    // Ten characters at 59.76 dots are 597.6, rounded once for the whole text; rounding each to 60
    // first would give 600.
    EXPECT_EQ(String_width(doc(), u"ABCDEFGHIJ", 1, false, true), 598);
    EXPECT_EQ(String_width(doc(), u"ABCDEFGHIJ", 1, false, false), 299);
    EXPECT_EQ(String_width(doc(), u"", 1, false, false), 0);
}

TEST_F(FontMetrics, CurrencySignInMapModeTwo)
{
    font_record r = Proportional();
    SetWidth(r, '$', 11);
    SetWidth(r, 0xA4, 33);
    SetWidth(r, 0x41, 17);  // 0x8E maps to 'A'
    PutInSlot(1, r);
    EXPECT_EQ(String_width(doc(), u"$1", 1, true, false), 31);  // '$' itself
    // With these two settings '$' takes the width stored at 0xA4, so the text becomes 33 + 20 =
    // 53.
    doc().Fonts.printerFamily = 4;
    doc().Fonts.characterMap = 2;
    EXPECT_EQ(String_width(doc(), u"$1", 1, true, false), 53);
    EXPECT_EQ(String_width(doc(), u"\u008E", 1, true, false), 17);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FontMetrics, UndefinedCharactersAreReportedAndStandIn)
{
    font_record r = Proportional();
    // A stored width of 0 marks a code as undefined. The small letters all go, so 'q' has to
    // borrow the width of 'Q'.
    for (int c = 'a'; c <= 'z'; ++c)
        SetWidth(r, c, 0);
    SetWidth(r, 'Q', 25);
    SetWidth(r, ' ', 7);
    SetWidth(r, 0x90, 0);
    PutInSlot(1, r);
    std::u16string text = u"q";
    bool undefined = false;
    EXPECT_EQ(String_width(doc(), text, 1, true, false, &undefined), 25);  // its capital
    EXPECT_EQ(text, u"q");                                                  // the text stays
    EXPECT_TRUE(undefined);
    EXPECT_EQ(String_width(doc(), u"\u0090", 1, true, false), 7);  // the first code's width
    EXPECT_EQ(String_width(doc(), u"\u0010", 1, false, false), 7);
    // Three texts with undefined characters leave two messages; the last text was measured with
    // the fourth argument false.
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{11041, 11033}));
}

TEST_F(FontMetrics, OneCharacterMeasuresAsTheTextOfIt)
{
    font_record proportional = Proportional(600);
    for (int c = 'a'; c <= 'z'; ++c)
        SetWidth(proportional, c, 0);
    SetWidth(proportional, 'Q', 25);
    SetWidth(proportional, ' ', 9);
    SetWidth(proportional, '$', 11);
    SetWidth(proportional, 0xA4, 33);
    SetWidth(proportional, 0x41, 17);
    SetWidth(proportional, 0x90, 0);
    // An odd width tests the halving: 701 dots at 600 dpi are 350.5 at 300, which rounds up to
    // 351.
    SetWidth(proportional, 'W', 701);
    PutInSlot(1, proportional);
    font_record fixed;
    fixed.flags = kFontFixedPitch;
    fixed.fixedWidth = 5976;
    fixed.resolution = 600;
    PutInSlot(2, fixed);
    PutInSlot(0, Proportional());  // for the empty slot 7
    const std::u16string characters = u"AQqzW $\u008E\u0090\u0010\u00FF";
    // Compares 198 pairs: 3 maps, 3 fonts, 2 resolutions and 11 characters. A change to the rules
    // of one function has to be made in the other as well.
    for (const int map : {3, 2, 1}) {
        doc().Fonts.printerFamily = static_cast<uint8_t>(map == 3 ? 0 : 4);
        doc().Fonts.characterMap = static_cast<uint8_t>(map);
        for (const int font : {1, 2, 7})
            for (const bool raw : {true, false})
                for (const char16_t c : characters)
                    EXPECT_EQ(CharWidth(doc(), c, font, raw), String_width(doc(), std::u16string(1, c), font, false, raw))
                        << "map " << map << " font " << font << " raw " << raw << " code " << static_cast<int>(c);
    }
    // With the fourth argument false, even the undefined characters pass without a message.
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(FontMetrics, LongTextsClampInsteadOfWrapping)
{
    font_record r = Proportional();
    SetWidth(r, 'W', 250);
    PutInSlot(1, r);
    // 300 x 250 is 75000; wrapped to 16 bits it would come out as 9464.
    EXPECT_EQ(String_width(doc(), std::u16string(300, u'W'), 1, false, true), 65535);
}

TEST_F(FontMetrics, BadNumbersMeasureWithTheDefaultFont)
{
    font_record r = Proportional();
    PutInSlot(0, r);
    EXPECT_EQ(String_width(doc(), u"AB", 0, false, false), 40);
    EXPECT_EQ(String_width(doc(), u"AB", 385, false, false), 40);
    EXPECT_EQ(String_width(doc(), u"AB", 7, false, false), 40);  // an empty slot takes slot 0's record
    EXPECT_EQ(doc().FontTable.fontSlots[7], nullptr) << "measuring leaves the slot empty";
    // One message for three measurements: an empty slot is passed over in silence, as slot 7 also
    // shows in OneCharacterMeasuresAsTheTextOfIt.
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11031});
    EXPECT_TRUE(endedWith_.empty());
}

TEST_F(FontMetrics, HeightsAtThreeHundredDots)
{
    font_record r = Proportional(600);
    // Record 1 has no ascent and must get a derived one, while record 2 keeps the ascent it was
    // given.
    r.ascent = kNoAscent;
    PutInSlot(1, r);
    font_record given = Proportional(600);
    PutInSlot(2, given);
    EXPECT_EQ(Char_heights(doc(), 1).height, 20);
    EXPECT_EQ(Char_heights(doc(), 1).ascent, 15);  // three quarters
    EXPECT_EQ(Char_heights(doc(), 2).ascent, 15);
    // Neither the slot nor slot 0: a sixth of an inch at the printer's resolution.
    EXPECT_EQ(Char_heights(doc(), 3).height, ScaleThousandthsToDots(doc(), 167));
    EXPECT_EQ(doc().FontTable.fontSlots[3], nullptr);
    EXPECT_EQ(Char_heights(doc(), 0).height, 0);
}

TEST_F(FontMetrics, ScaledWidthsOfOutlineAndBitmapFonts)
{
    font_record outline;
    outline.flags = kFontEmUnits;
    outline.pointSize = 1200;
    outline.resolution = 600;
    EXPECT_EQ(ScaleCharWidth(outline, 556), 56);  // 1000 units are 100 dots at 12 points
    // A resolution of 0 counts as 300 dpi: 556 thousandths of 50 dots are 27.8, so 28.
    outline.resolution = 0;
    EXPECT_EQ(ScaleCharWidth(outline, 556), 28);
    font_record base72000 = outline;
    base72000.flags |= kFontBase72000;
    base72000.resolution = 300;
    EXPECT_EQ(ScaleCharWidth(base72000, 1000), 50);
    font_record bitmap;
    bitmap.pointSize = 1000;
    bitmap.resolution = 300;
    // 26346000 over 635026 is 41.49, which rounds down; the 3000 is 10 points times 300 dpi.
    EXPECT_EQ(ScaleCharWidth(bitmap, 8782), 41);  // (8782 x 3000 + c/2) / c, c = 635026
    // Moves the value 500 away from zero, so that a division by 1000, which truncates toward zero,
    // rounds to the nearest.
    EXPECT_EQ(BiasThousandths(-1), -501);
    EXPECT_EQ(BiasThousandths(0), 500);
}

// Texts with characters above 255 go through the OS face that shows the
// font, at the record's resolution, as the drawing layer measures them.
TEST_F(FontMetrics, WideTextsMeasureThroughTheFaceOfTheFont)
{
    font_record r = Proportional(600);
    r.pointSize = 1200;
    r.flags |= kFontPortrait;
    AddTemplate({{1, u"Arial12-8UP"}}, kFontEmUnits);
    // The face is found through the name of the slot's variant, so the record borrows the name
    // record of the template just added.
    r.variants[VariantPortrait].nameRecord = doc().Fonts.definitions.front()->variants[VariantPortrait].nameRecord;
    PutInSlot(1, r);
    // Position 0 belongs to font number 1, and the bits true and false make orientation 1,
    // portrait, the variant named above.
    SetFontInformation(doc(), 0, true, false);

    const std::u16string text = u"Zo\u00EB \u0141\u00F3d\u017A";
    const auto face = platform::SystemFontResolver().Face(u"Arial");
    ASSERT_NE(face, nullptr);
    const platform::ScaledFont scaled(face, 12.0 * 600 / 72);
    int expected = 0;
    for (char16_t c : text)
        expected += static_cast<int>(std::lround(scaled.CharAdvance(c)));
    // One character above 255 sends the whole text to the face, so even 'Z' and 'o' do not take
    // their 20 dots from the table here.
    EXPECT_EQ(String_width(doc(), text, 1, false, true), expected);
    // The 300 dpi width comes from the rounded sum; the characters are not rounded again one by
    // one.
    EXPECT_EQ(String_width(doc(), text, 1, false, false), (expected * 300 + 300) / 600);
    // An 8-bit text of the same font uses its table.
    EXPECT_EQ(String_width(doc(), u"Zo", 1, false, true), 40);
}

// Widths of a printer font whose metrics come from its metrics file: each
// stored width w (thousandths of the size) is (w x (600 x p / 100) + 36000)
// / 72000 dots at 600 dpi for p hundredths of a point.
int PrinterFontWidth(std::initializer_list<int> widths, int hundredths)
{
    // At 12 points the factor is 7200: 722 gives 72.2 + 0.5, cut to 72, and "AV a" is 72 + 67 + 25
    // + 44 = 208.
    int sum = 0;
    for (int w : widths)
        sum += (w * (600 * hundredths / 100) + 36000) / 72000;
    return sum;
}

TEST_F(FontMetrics, PrinterFontWithItsMetricsFileMeasuresByTheScalingRule)
{
    // The temporary stream closes at the end of this statement, so the file is complete before
    // ReadAfmFile opens it.
    std::ofstream(Path("Dravis.afm")) << "StartFontMetrics 4.1\nFontName Dravis\nWeight Medium\n"
                                         "FontBBox -50 -210 1000 790\nStartCharMetrics 4\n"
                                         "C 32 ; WX 250 ; N space ;\nC 65 ; WX 722 ; N A ;\n"
                                         "C 86 ; WX 667 ; N V ;\nC 97 ; WX 444 ; N a ;\nEndCharMetrics\n"
                                         "EndFontMetrics\n";
    {
        // The braces end the life of accepting once the file is read, before fonts are defined
        // from it.
        AcceptingType1Fonts accepting(frame_, window_, doc());
        ASSERT_TRUE(ReadAfmFile(doc(), WidePath("Dravis.afm"), nullptr, false));
    }
    struct Case {
        const char16_t* name;
        int hundredths;
    };
    for (const Case& c : {Case{u"Dravis12-P", 1200}, Case{u"Dravis9.5-P", 950}, Case{u"Dravis36-P", 3600}}) {
        const int n = DefineFontSlot(doc(), c.name, true, false, true);
        ASSERT_GT(n, 0);
        const int raw = PrinterFontWidth({722, 667, 250, 444}, c.hundredths);
        EXPECT_EQ(String_width(doc(), u"AV a", n, false, true), raw);
        EXPECT_EQ(String_width(doc(), u"AV a", n, false, false), (raw * 300 + 300) / 600);
        // Its height: the bounding box at the size, the top of the box as ascent.
        EXPECT_EQ(Char_heights(doc(), n).height, ToDots300((1000 * (600 * c.hundredths / 100) + 36000) / 72000, 600));
    }
    EXPECT_TRUE(host_.shown.empty());
}

// A standard PostScript face through its metrics file measures as the
// drawing layer's face of the same name does.
TEST_F(FontMetrics, StandardPostScriptFaceAgreesWithTheDrawingLayer)
{
    const std::string afm = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm";
    // These faces belong to the system and may be absent; the test is then skipped, not failed.
    if (!std::filesystem::exists(afm))
        GTEST_SKIP() << "the standard PostScript faces are not installed";
    {
        AcceptingType1Fonts accepting(frame_, window_, doc());
        ASSERT_TRUE(ReadAfmFile(doc(), platform::Utf8ToUtf16(afm), nullptr, false));
    }
    const int n = DefineFontSlot(doc(), u"NimbusSans-Regular12-P", true, false, true);
    ASSERT_GT(n, 0);
    const auto face = platform::SystemFontResolver().Face(u"Helvetica");
    ASSERT_NE(face, nullptr);
    const platform::ScaledFont scaled(face, 12.0 * 600 / 72);
    // The expected sum is left unrounded, so the tolerance grows with the text: 15 letters may
    // differ by 8 dots.
    for (const std::u16string text : {u"Hamburgefonstiv", u"WAVE 1234", u"Torvanis, Inc."}) {
        double expected = 0;
        for (char16_t c : text)
            expected += scaled.CharAdvance(c);
        // Each character is rounded on its own: at most half a dot apiece.
        EXPECT_NEAR(String_width(doc(), text, n, false, true), expected, text.size() * 0.5 + 0.5);
    }
}

}  // namespace
