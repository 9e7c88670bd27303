/*
 * Feeds small handmade AFM texts to the reader and checks the font records, kerning pairs, styles
 * and message numbers that come out. Some texts are written to disk and go the whole way through
 * ReadAfmFile; others go straight to ParseAfmFile, whose result can be handed to
 * DefineFontFromAfm. The fixture answers the import request for as long as a test runs, so
 * defining a font needs no dialog. Messages gather in the order of the calls, which is why the
 * test of faulty files compares the list once, at its end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/FontFixture.h"
#include "model/FontRecords.h"
#include "model/OrvexDoc_struct.h"

namespace {

class AfmReader : public FontFixture {
protected:
    // Made after the base class has its frame, window and document, and destroyed before them, so
    // the frame gets its windows back while both still exist.
    AcceptingType1Fonts accepting_{frame_, window_, doc()};
    CString Write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the line ends as written. The unnamed stream closes at the end of this
        // statement, so the file is complete before its path is returned.
        std::ofstream(Path(name), std::ios::binary) << text;
        return WidePath(name);
    }

    // A font of three characters, with the lines given between the global
    // values and the end.
    static std::string Afm(const std::string& globals, const std::string& metrics, const std::string& tail = "")
    {
        return "StartFontMetrics 4.1\nComment made by hand\nFontName TestSans\n" + globals
             + "FontBBox -100 -200 900 800\n" + metrics + tail + "EndFontMetrics\n";
    }
    // The count is just the declared number; three character lines follow whatever it says, so
    // ThreeChars(2) declares one too few.
    static std::string ThreeChars(int count = 3)
    {
        return "StartCharMetrics " + std::to_string(count) + "\n"
               "C 65 ; WX 600 ; N A ; B 0 0 600 700 ;\n"
               "C 86 ; WX 650 ; N V ; B 0 0 650 700 ; L V W ;\n"
               "C -1 ; WX 500 ; N Aacute ;\n"
               "EndCharMetrics\n";
    }
};

TEST_F(AfmReader, KerningPairsNameTheirCharactersThroughTheGlyphTable)
{
    const CString path = Write("kern.afm", Afm("Weight Medium\n", ThreeChars(),
                                               "StartKernData\nStartKernPairs 3\nKPX A V -80\n"
                                               "KPX Aacute quoteright -50\nKP V A -70 5\nEndKernPairs\nEndKernData\n"));
    font_record* record = nullptr;
    ASSERT_TRUE(ReadAfmFile(doc(), path, &record, false));
    // Aacute becomes 192 although its own metrics line has code -1, and quoteright becomes 113
    // without having a metrics line. Of the KP pair's two values the first, -70, is kept and the 5
    // is dropped.
    EXPECT_EQ(doc().Fonts.kerningPairs,
              (std::vector<KerningPair>{{65, 86, -80}, {192, 113, -50}, {86, 65, -70}}));
    EXPECT_TRUE(host_.shown.empty());
    ASSERT_NE(record, nullptr);
    // Unencoded characters have no width; the table runs from A to V.
    EXPECT_EQ(record->firstCode, 65);
    EXPECT_EQ(record->lastCode, 86);
    EXPECT_EQ(record->widths.front(), 600);
    EXPECT_EQ(record->widths.back(), 650);
    // The cell runs from the bottom to the top of FontBBox: 800 - (-200) = 1000, with the top,
    // 800, as the ascent.
    EXPECT_EQ(record->cellHeight, 1000);
    EXPECT_EQ(record->ascent, 800);
    EXPECT_EQ(record->designUnits, 0xFFFF);
    EXPECT_TRUE(record->Has(kFontEmUnits) && record->Has(kFontPrinterTemplate));
    EXPECT_EQ(GetVariantNameByCode(*record, 1), u"TestSans");
    // A one-letter name gives the code of that letter, and C followed by a number gives the
    // number.
    EXPECT_EQ(GlyphNameToCode(u"x"), 'x');
    EXPECT_EQ(GlyphNameToCode(u"C160"), 160);
    EXPECT_EQ(GlyphNameToCode(u"quotesingle"), 39);
}

TEST_F(AfmReader, StylesAndPitchFromTheGlobalValues)
{
    struct Case {
        std::string globals;
        int weight;
        bool italic, fixed;
    };
    const Case cases[] = {
        {"Weight Demi Italic\nItalicAngle 0\n", 9, true, false},
        {"Weight bold\nIsFixedPitch false\n", 10, false, false},
        {"Weight Light\nIsFixedPitch False\n", 4, false, true},
        {"Weight Heavy\nItalicAngle -12\n", 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.globals);
        AfmParseResult parsed = ParseAfmFile(platform::Utf8ToUtf16(Afm(c.globals, ThreeChars())));
        EXPECT_EQ(parsed.code, kAfmOk);
        int weight = 0;
        bool italic = false;
        ASSERT_TRUE(DefineFontFromAfm(parsed.info, doc(), u"x.afm", nullptr, true, &weight, &italic));
        EXPECT_EQ(weight, c.weight);
        EXPECT_EQ(italic, c.italic);
        EXPECT_EQ((doc().Fonts.statement.flags & kFontFixedPitch) != 0, c.fixed);
        // The fixed width is the 600 of the character A times 100; a font of varying widths leaves
        // it at 0.
        EXPECT_EQ(doc().Fonts.statement.fixedWidth, c.fixed ? 60000u : 0u);
    }
}

TEST_F(AfmReader, FaultyFilesAndTheirMessages)
{
    // More characters than declared: parse error, the font stands on those read.
    font_record* record = nullptr;
    // The third character line is one more than the two declared, yet the call still succeeds and
    // gives a record.
    EXPECT_TRUE(ReadAfmFile(doc(), Write("count.afm", Afm("", ThreeChars(2))), &record, false));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->lastCode, 86);
    // Track kerning and composites of any size are read over.
    const std::string sections = "StartKernData\nStartTrackKern 2\nTrackKern -1 6 -0.1 72 -2\nTrackKern 0 6 0 72 0\n"
                                 "EndTrackKern\nEndKernData\nStartComposites 1\nCC Aacute 2 ; PCC A 0 0 ; PCC acute 100 50 ;\n"
                                 "EndComposites\n";
    EXPECT_EQ(ParseAfmFile(platform::Utf8ToUtf16(Afm("", ThreeChars(), sections))).code, kAfmOk);
    EXPECT_EQ(ParseAfmFile(platform::Utf8ToUtf16("StartFontMetrics 4.1\nFontName X\nStartCharMetrics 1\n")).code,
              kAfmEarlyEnd);
    EXPECT_FALSE(ReadAfmFile(doc(), Write("early.afm", "StartFontMetrics 4.1\nFontName Early\n"), nullptr, false));
    // Not an AFM file: no message. Too short to tell: 14002. No widths: 14040.
    EXPECT_FALSE(ReadAfmFile(doc(), Write("other.afm", "%!PS-AdobeFont-1.0\n"), nullptr, false));
    EXPECT_FALSE(ReadAfmFile(doc(), Write("short.afm", "Sta"), nullptr, false));
    EXPECT_TRUE(ReadAfmFile(doc(), Write("zero.afm", "StartFontMetrics 4.1\nFontName Zero\nFontBBox 0 0 1 1\n"
                                                     "StartCharMetrics 1\nC 65 ; WX 0 ; N A ;\nEndCharMetrics\n"
                                                     "EndFontMetrics\n"),
                            &record, false));
    // The variable still held the record of count.afm, so null here shows that the reader cleared
    // it, although the call itself returned true.
    EXPECT_EQ(record, nullptr);
    EXPECT_FALSE(ReadAfmFile(doc(), WidePath("missing.afm"), nullptr, false));
    // In order these come from count.afm, early.afm, short.afm and zero.afm. The missing file adds
    // nothing, and neither do the texts given to ParseAfmFile directly.
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{14042, 14043, 14002, 14040}));
}

}  // namespace
