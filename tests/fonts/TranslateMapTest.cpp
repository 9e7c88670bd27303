/*
 * Checks translate maps at two levels: the parser on literal text, and the font loader that
 * applies a map while it loads a font. The parser tests read the 256 codes, title, code set and
 * names straight from the returned map. The file tests write small maps and fonts into the folder
 * set as the program folder, run the reader or loader, then compare the resulting tables and the
 * messages recorded by the host.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "fonts/FontConversionLoad.h"
#include "fonts/TranslateMap.h"
#include "HalvekFileFixture.h"

namespace {

// The count must not exceed the number of codes in the map, because the end iterator is formed
// without a bounds check.
std::vector<int> FirstCodes(const TranslateMap& map, size_t count)
{
    return std::vector<int>(map.codes.begin(), map.codes.begin() + static_cast<std::ptrdiff_t>(count));
}

TEST(TranslateMaps, ValueLines)
{
    struct Case {
        const char* text;
        std::vector<int> codes;  // the first positions; the rest must be 0
    };
    // Each row gives the map text and the codes it must fill from position 0. An empty field
    // between commas still uses up a position, so "41,42,,43" puts 0x43 at position 3. In
    // hexadecimal a value ends after two digits, which is why "1FF" becomes 0x1F and then 0xF. A
    // line that starts with a blank is a comment and uses up no position.
    const std::vector<Case> cases = {
        {"41,42,,43", {0x41, 0x42, 0, 0x43}},
        {"DECIMAL\n65 66\t67", {65, 66, 67}},
        // A keyword after values is read as values: D E C I M A L in hexadecimal.
        {"41\nDECIMAL 10", {0x41, 0xDE, 0xC, 0, 0, 0xA, 0, 0x10}},
        {"OCTAL\n101,8,377", {65, 0, 255}},        // '8' is no octal digit: 0, passed over
        {"hex\n1FF", {0x1F, 0xF}},                  // a value stays a byte
        {" 41 comment line\nascii\n42", {0x42}},
        {"01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0}},
    };
    for (const Case& c : cases) {
        const TranslateMap map = ParseTranslateMap(c.text);
        EXPECT_EQ(FirstCodes(map, c.codes.size()), c.codes) << c.text;
        for (size_t i = c.codes.size(); i < 256; ++i)
            ASSERT_EQ(map.codes[i], 0) << c.text << " at " << i;
    }
}

TEST(TranslateMaps, PositionsStopAt255AndBadDigitsAreNamedOnce)
{
    // Twenty lines of sixteen values give 320 values for 256 positions. Position 255 is the
    // sixteenth value of the sixteenth line (15 * 16 + 15), so it must hold 0x10, and the four
    // lines after it must change nothing.
    std::string text;
    for (int line = 0; line < 20; ++line)
        text += "1 2 3 4 5 6 7 8 9 A B C D E F 10\n";
    // These letters come after the table is full, so digits are still checked there. Only the
    // first bad one, G, is kept, and H does not replace it.
    text += "G H\n";
    TranslateMapDigitError bad;
    const TranslateMap map = ParseTranslateMap(text, &bad);
    EXPECT_EQ(map.codes[255], 0x10);
    EXPECT_EQ(bad.id, 9044u);
    EXPECT_EQ(bad.character, 'G');

    // The decimal reader has its own message number, 9045 instead of 9044.
    TranslateMapDigitError decimal;
    ParseTranslateMap("DECIMAL\n1 x 2 y", &decimal);
    EXPECT_EQ(decimal.id, 9045u);
    EXPECT_EQ(decimal.character, 'x');
}

TEST(TranslateMaps, TitleCodeSetAndNames)
{
    // The title bytes C3 A9 are UTF-8 for one letter, so the title must be decoded and not widened
    // byte by byte. Names are made upper case and cut to eight characters, as with gamma1234xyz.
    // An empty field or an empty line yields an empty name, while a line with a leading blank
    // yields none.
    const TranslateMap map = ParseTranslateMap(
        "TITLE   Caf\xC3\xA9 map\nEBCDIC\n41\nNAMES\nalpha,BETA,,gamma1234xyz\n  skipped\nA B\n\nlast");
    EXPECT_EQ(map.title, u"Café map");
    EXPECT_EQ(map.codeSet, std::optional<uint8_t>(1));
    EXPECT_EQ(map.names, (std::vector<CString>{u"ALPHA", u"BETA", u"", u"GAMMA123", u"A", u"B", u"", u"LAST"}));
    EXPECT_EQ(ParseTranslateMap("TITLE " + std::string(90, 'x')).title.size(), kTranslateTitleLimit);
    std::string many = "NAMES\n";
    for (int i = 0; i < 300; ++i)
        many += "N" + std::to_string(i) + "\n";
    EXPECT_EQ(ParseTranslateMap(many).names.size(), kTranslateNameCount);
}

class TranslateMapFiles : public CoreFixture {};

TEST_F(TranslateMapFiles, ReadFromTheProgramFolderWithTheirMessages)
{
    // The map is named without a folder below, so it is found only because the program folder is
    // set to the test's own.
    frame_.ProgramFileFolder = WidePath("");
    std::ofstream(Path("latin.map"), std::ios::binary) << "41,42\nZZ\nQQ\n";
    const std::optional<TranslateMap> map = ReadTranslateMap(doc(), u"latin.map");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->codes[1], 0x42);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{9044});

    EXPECT_FALSE(ReadTranslateMap(doc(), u"missing.map"));
    // The list of shown messages is not cleared between the two reads, so 9044 from the first is
    // still in front.
    ASSERT_EQ(ShownIds(), (std::vector<uint32_t>{9044, 10045}));
    EXPECT_NE(host_.shown.back().text.find(u"Translate map file 'missing.map' not found"), CString::npos);
}

// Glyphs for 'A' and 'B' (8 x 16, stored sideways), blanks for the rest.
std::string FontWithTwoGlyphs()
{
    // An 8 x 16 glyph takes 16 bytes, so the buffer holds two. One byte is set in each half, at
    // different offsets and with different values, so the two glyphs cannot be mistaken for each
    // other.
    std::string bits(32, '\0');
    bits[4] = '\xFF';
    bits[16 + 6] = '\x0F';
    return MakeHalvekFixtureFile('P', 'P', 70, {{'A', 2, 0, 248, 253, 30}, {'B', 2, 8, 248, 253, 31}}, bits);
}

TEST_F(TranslateMapFiles, AMapNamedInTheOptionsRemapsTheFontBeforeItLoads)
{
    frame_.ProgramFileFolder = WidePath("");
    std::ofstream(Path("two.map"), std::ios::binary) << "TITLE First two\nEBCDIC\n41,42\nNAMES\nalpha,beta\n";
    std::ofstream(Path("two.fnt"), std::ios::binary) << FontWithTwoGlyphs();
    FontConversion c;
    c.Reset();
    // The load applies the map when this option bit is set; the name on the next line tells it
    // which file to read.
    c.options.optionWord |= kConversionGlyphIndex;
    c.options.translateMapName = u"two.map";
    CString path = WidePath("two.fnt");
    ASSERT_TRUE(LoadFontOrLogoFile(c, doc(), path, {}).loaded);

    // Only positions 0 and 1 are defined, drawn from the glyphs of 'A' and 'B'.
    EXPECT_EQ(c.GlyphIndexOfCode(0), 'A' + 1);
    // The stored index is the source code plus one: the map's second value, 0x42, is 'B' or 66, so
    // position 1 holds 67.
    EXPECT_EQ(c.GlyphIndexOfCode(1), 'B' + 1);
    // The letters' own positions become undefined too. The map gives 0 for position 65, and a
    // position without a code reads as -1.
    for (const int code : {2, int{'A'}, int{'B'}, int{'C'}, 255})
        EXPECT_EQ(c.GlyphIndexOfCode(code), -1) << code;
    EXPECT_TRUE(c.HasGlyph(0, kSlotLoaded, c.GlyphIndexOfCode(0)));
    EXPECT_TRUE(c.HasGlyph(1, kSlotLoaded, c.GlyphIndexOfCode(1)));
    EXPECT_EQ(c.slots[kSlotSnapshot].firstCode, 0);
    EXPECT_EQ(c.slots[kSlotSnapshot].lastCode, 1);
    EXPECT_EQ(c.translateTitle, u"First two");
    EXPECT_EQ(c.codeSet, 1);
    EXPECT_TRUE(c.namesPresent);
    EXPECT_EQ(c.characterNames[kSlotLoaded][1], "BETA");
    EXPECT_TRUE(host_.shown.empty());

    // Without the option the same font keeps its own codes.
    c.Reset();
    // With the bit off, GlyphIndexOfCode returns the code itself, 65 for 'A', although the
    // charGlyphIndex table still holds 66. The title must be empty again, so nothing of the first
    // load's map may survive.
    c.options.optionWord &= ~kConversionGlyphIndex;
    ASSERT_TRUE(LoadFontOrLogoFile(c, doc(), path, {}).loaded);
    EXPECT_EQ(c.GlyphIndexOfCode('A'), 'A');
    EXPECT_EQ(c.charGlyphIndex[kSlotLoaded]['A'], 'A' + 1);
    EXPECT_EQ(c.charFontMask[0], 0);
    EXPECT_EQ(c.translateTitle, u"");
}

TEST_F(TranslateMapFiles, AMissingMapIsReportedAndLeavesNoPositionDefined)
{
    frame_.ProgramFileFolder = WidePath("");
    std::ofstream(Path("one.fnt"), std::ios::binary) << FontWithTwoGlyphs();
    FontConversion c;
    c.Reset();
    c.options.optionWord |= kConversionGlyphIndex;
    c.options.translateMapName = u"gone.map";
    CString path = WidePath("one.fnt");
    // The load result is left unchecked. The test asks only that the missing map is the first
    // message shown and that 'A' gets no glyph, so the font does not fall back to its own codes.
    LoadFontOrLogoFile(c, doc(), path, {});
    EXPECT_EQ(ShownIds().front(), 10045u);
    EXPECT_EQ(c.GlyphIndexOfCode('A'), -1);
}

}  // namespace
