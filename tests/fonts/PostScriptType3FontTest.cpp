// Type 3 bitmap fonts loaded into a conversion slot: encoding, metrics,
// hexadecimal and ASCII85 bitmaps, the font's name and identifier, and
// damaged character entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "fonts/FontConversion.h"
#include "fonts/FontConversionLoad.h"
#include "fonts/PostScriptFontHeader.h"
#include "fonts/PostScriptType3Font.h"

namespace {

// Two characters in a put-form encoding, 100 units to the em: A (8 x 2,
// hexadecimal) and B (4 x 3, ASCII85). The line end after a character's
// "def" is where the next begins, so the "end" of the characters on the
// following line is passed over and the font dictionary's "end" ends them.
std::string Type3Font(const std::string& a = "<FFFF>", const std::string& b = "<~nF5o~>",
                      const std::string& units = "/imagemaskmatrix [100 0 0 -100 0 0] def\n")
{
    // Each parameter replaces one piece of a font that otherwise loads, so a test can damage that
    // piece alone.
    return "%!PS-Adobe-3.0 Resource-Font\n"
           "%%BeginResource: font Crest3\n"
           "%%Baseline: 20\n"
           "%%PointSize: 12\n"
           "%%EndComments\n"
           "10 dict begin\n"
           "/FontType 3 def\n"
           "/Encoding dup 65 /A put dup 66 /B put readonly def\n"
           "end\n" +
           units +
           "/CharData 3 dict dup begin\n"
           "/A [0.5 0 0 0 0 8 2 0 19 " + a + "] def\n"
           "/B [0.5 0 0 0 0 4 3 1 20 " + b + "] def\n"
           "end\n"
           "end\n"
           "/UniqueID 4711 def\n"
           "/Crest3X exch definefont pop\n";
}

class Type3Fonts : public CoreFixture {
protected:
    FontConversion conversion_;
};

TEST_F(Type3Fonts, CharactersLoadWithTheirMetricsAndBitmaps)
{
    // The font is passed as bytes in memory.
    ASSERT_TRUE(LoadFontOrLogoBytes(conversion_, doc(), u"crest.ps", Type3Font(), kSlotLoaded).loaded);
    EXPECT_TRUE(ShownIds().empty());
    const FontConversionSlot& s = conversion_.slots[kSlotLoaded];
    EXPECT_EQ(s.kind, kSlotPostScript);
    // The text offers two names, Crest3 in the resource comment and Crest3X at definefont; the
    // slot takes the second.
    EXPECT_EQ(s.name, "Crest3X");
    EXPECT_EQ(s.identifier, "4711");
    EXPECT_EQ(s.cellHeight, 100);
    // 100 units of cell height less the 20 of the Baseline comment.
    EXPECT_EQ(s.baseline, 80);
    EXPECT_EQ(s.firstCode, 'A');
    EXPECT_EQ(s.lastCode, 'B');
    // Both characters advance 0.5 of the em, which is 50 of the 100 units, so the font counts as
    // fixed pitch.
    EXPECT_TRUE(s.fixedPitch);
    EXPECT_EQ(s.nominalWidth, 50);
    EXPECT_EQ(s.advances['A'], 50);
    EXPECT_EQ(s.cellWidths['A'], 8);
    EXPECT_EQ(s.cellHeights['A'], 2);
    EXPECT_EQ(s.cellX['A'], 0);
    // Here 19 - 2 + 1 = 18 from A's height of 2, and for B 20 - 3 + 1 = 18 from its height of 3.
    // B's horizontal 1 turns up with its sign reversed.
    EXPECT_EQ(s.cellY['A'], 18);
    EXPECT_EQ(s.cellWidths['B'], 4);
    EXPECT_EQ(s.cellX['B'], -1);
    EXPECT_EQ(s.cellY['B'], 18);
    ASSERT_TRUE(s.glyphs['A'] && s.glyphs['B']);
    // Each row fills whole bytes. A has two rows of 8 dots; B's rows of 4 dots use the high half
    // of a byte, and its four ASCII85 characters decode to three bytes.
    EXPECT_EQ(s.glyphs['A']->bits, (std::vector<uint8_t>{0xFF, 0xFF}));
    EXPECT_EQ(s.glyphs['B']->bits, (std::vector<uint8_t>{0xF0, 0xF0, 0xF0}));
    EXPECT_EQ(conversion_.charFontMask['A'], 1);
    // The index is held as the code plus one.
    EXPECT_EQ(conversion_.charGlyphIndex[0]['B'], 'B' + 1);
    EXPECT_FALSE(s.glyphs['C']);
    EXPECT_TRUE(conversion_.namesPresent);
    EXPECT_EQ(conversion_.characterNames[0]['B'], "B");
    EXPECT_EQ(conversion_.characterNames[0]['C'], "notdef");
}

TEST_F(Type3Fonts, AnArrayEncodingTakesCodesInOrderAndTwentyFiveUnits)
{
    // The position in the array is the code: notdef takes 0 and X takes 1, so the first code is 1.
    // The font gives no matrix, and an advance of 1 em becomes 25 units.
    const std::string font = "%!PS-Adobe-3.0\n%%EndComments\n/FontType 3 def\n"
                             "/Encoding [/notdef /X] def\n"
                             "/FontBBox [0 0 8 1] def\n"
                             "/CharData 1 dict dup begin\n"
                             "/X [1 0 0 0 0 8 1 0 0 <81>] def\n"
                             "end\nend\n";
    ASSERT_TRUE(LoadFontOrLogoBytes(conversion_, doc(), u"x.ps", font, kSlotLoaded).loaded);
    const FontConversionSlot& s = conversion_.slots[kSlotLoaded];
    EXPECT_EQ(s.cellHeight, 25);
    EXPECT_EQ(s.baseline, 7);  // 28 in the hundred without a Baseline comment
    EXPECT_EQ(s.firstCode, 1);
    EXPECT_EQ(s.advances[1], 25);
}

TEST_F(Type3Fonts, DamagedCharactersLeaveTheSlotEmptyAndAreReported)
{
    // Each case spoils one thing in the same font. The shortened file stops two characters into
    // B's ASCII85 data, and a group of a single ASCII85 character cannot make a byte.
    const struct {
        const char* what;
        std::string font;
    } cases[] = {
        {"a letter in hexadecimal data", Type3Font("<FFGF>")},
        {"a character not closed by def", [] {
             // The search text runs on to the next character's name so that A's closing word is
             // the one hit; the five characters replaced are the bracket, the blank and the word.
             std::string f = Type3Font();
             f.replace(f.find("] def\n/B"), 5, "] fed");
             return f;
         }()},
        {"the file ends inside a bitmap", Type3Font().substr(0, Type3Font().find("nF5o") + 2)},
        {"a broken ASCII85 group", Type3Font("<FFFF>", "<~n~>")},
        {"no units to the em", Type3Font("<FFFF>", "<~nF5o~>", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Messages and slots outlive a round, so both are emptied first. Otherwise the report of
        // one case would be counted in the next.
        host_.shown.clear();
        conversion_.Reset();
        EXPECT_FALSE(LoadFontOrLogoBytes(conversion_, doc(), u"bad.ps", c.font, kSlotLoaded).loaded);
        EXPECT_EQ(conversion_.slots[kSlotLoaded].kind, 0);
        EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10029});
    }
    // The loader gives the same message for every case. Calling the reader directly shows the
    // results underneath: a broken ASCII85 group makes the file no font, while a bad hexadecimal
    // digit still leaves it a Type 3 font.
    PostScriptFontHeader header = ReadPostScriptFontHeader(Type3Font("<FFFF>", "<~n~>"));
    EXPECT_EQ(ReadPostScriptType3Characters(Type3Font("<FFFF>", "<~n~>"), header, conversion_, kSlotLoaded),
              kPostScriptNotAFont);
    // The header belongs to one font text and is read again for the other.
    header = ReadPostScriptFontHeader(Type3Font("<FFGF>"));
    EXPECT_EQ(ReadPostScriptType3Characters(Type3Font("<FFGF>"), header, conversion_, kSlotLoaded), kPostScriptType3);
}

}  // namespace
