/*
 * Checks the text file of keywords that accompanies a font or logo, first reading it and then
 * writing it. Callers pass the path of the font file and the .AUX file beside it is the one read,
 * written or removed. The reading tests write the text themselves and compare the filled record;
 * the writing tests compare the formatted lines and read them back through the same reader, so
 * both sides must agree on keywords, units and escapes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fonts/FontFixture.h"
#include "fonts/FontInfoFile.h"

namespace {

class FontInfoFile : public FontFixture {
protected:
    font_info_record Read(const std::string& text)
    {
        // Opening the file empties it, so a test can call Read several times and sees the latest
        // text each time. The temporary stream closes before the reader opens the file.
        std::ofstream(Path("font.AUX"), std::ios::binary) << text;
        font_info_record info;
        info.style = 77;  // cleared by the reader
        EXPECT_TRUE(ReadFontInfoFile(doc(), WidePath("font.FNT"), info));
        return info;
    }
};

TEST_F(FontInfoFile, CommentsOnlyLeaveTheClearedValues)
{
    const font_info_record info = Read("; converted font\n   ; another comment\n\n");
    // These are the values of a record in which no keyword was given; -1 stands for no rotations,
    // which keeps it apart from a set of rotation bits.
    EXPECT_EQ(info.rotations, -1);
    EXPECT_EQ(info.resolutionCode, 4);
    EXPECT_EQ(info.type, 255);
    EXPECT_EQ(info.style, 0);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FontInfoFile, KeywordsFillTheRecord)
{
    // The spellings vary on purpose: blanks around the equals sign and at the end of the line, a
    // keyword in small letters, and a blank in place of the equals sign are all accepted.
    const font_info_record info = Read(
        "COPYRIGHT = (c) Type Foundry  \n"
        "dpi=600\n"
        "IDENTIFIER 42\n"
        "POINTSIZE=10.5\n"
        "PROPERTIES=MICR E13B\n"
        "ROTATION=PORTRAIT,INV-LANDSCAPE\n"
        "STROKE=-3\n"
        "STYLE=1\n"
        "SUBSTITUTE=2\n"
        "SYMBOL=19U\n"
        "TYPE=7\n"
        "TYPEFACE=4101\n"
        "LOGOTEXT='AB!41''C'\n");
    EXPECT_STREQ(info.copyright, "(c) Type Foundry");
    EXPECT_EQ(info.resolutionCode, 2);
    EXPECT_EQ(info.identifier, 42);
    // Point sizes are kept in tenths, so 10.5 becomes 105.
    EXPECT_EQ(info.pointSize, 105);
    EXPECT_EQ(info.micr, 1);
    // Each rotation named sets its own bit: 1 + 8 = 9.
    EXPECT_EQ(info.rotations, 9);
    EXPECT_EQ(info.stroke, -3);
    EXPECT_EQ(info.style, 1);
    EXPECT_EQ(info.substitute, 2);
    EXPECT_EQ(info.symbolSet, 19 * 32 + 21);
    EXPECT_EQ(info.type, 7);
    EXPECT_EQ(info.typeface, 4101);
    // In quoted text !41 is the character with hex code 41, an A, and a doubled quote stands for
    // one quote. A zero byte ends the string and is counted in the length of 6.
    const uint8_t logo[] = {'A', 'B', 'A', '\'', 'C', 0};
    EXPECT_EQ(info.logoTextLength, sizeof logo);
    EXPECT_EQ(std::vector<uint8_t>(info.logoText, info.logoText + sizeof logo), std::vector<uint8_t>(logo, logo + sizeof logo));
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_EQ(Read("POINTSIZE=12\n").pointSize, 120);
    // A doubled ! gives one, while !5 has too few hex digits for an escape and stays as it is.
    // That makes 3 + 1 and 4 + 1 bytes with the closing zeros.
    EXPECT_EQ(Read("LOGOTEXT=\"x\"\"y\", '!!z!5'\n").logoTextLength, 9);  // x"y 0 !z!5 0
}

TEST_F(FontInfoFile, LinesInErrorAreReportedAndSkipped)
{
    const font_info_record info = Read(
        "DPI=150\n"              // 14032, counts as 300
        "STYLE=bold\n"           // 14032
        "SYMBOL=8\n"             // 14032
        "ROTATION=SIDEWAYS\n"    // 14032
        "WEIGHT=3\n"             // 14033
        "=7\n"                   // 14034
        "TYPE=9\n");
    // The wrong DPI value is reported but still sets code 1, whereas the wrong ROTATION leaves its
    // cleared value. TYPE on the last line is read, so errors do not stop the reader.
    EXPECT_EQ(info.resolutionCode, 1);
    EXPECT_EQ(info.rotations, -1);
    EXPECT_EQ(info.type, 9);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{14032, 14032, 14032, 14032, 14033, 14034}));
    font_info_record none;
    EXPECT_FALSE(ReadFontInfoFile(doc(), WidePath("absent.FNT"), none));
}

}  // namespace

#include <filesystem>

#include "fonts/FontInfoFileWriter.h"

namespace {

class FontInfoWriting : public FontFixture {};

TEST_F(FontInfoWriting, LinesInOrderReadBack)
{
    FontInfoSource s;
    s.kind = 7;
    s.resolutionCode = 2;
    // The control character is left out of the line written, so it cannot break up the text.
    s.copyright = "(c) Type\x01 Foundry";
    s.identifier = 42;
    s.micr = true;
    s.stroke = -2;
    s.style = 1;
    s.symbolSet = 629;  // 19U
    s.type = 3;
    s.typeface = 4101;
    EXPECT_EQ(FormatFontInfoFile(s),
              "COPYRIGHT=(c) Type Foundry\nDPI=600\nIDENTIFIER=42\nPROPERTIES=MICR\nSTROKE=-2\nSTYLE=1\n"
              "SYMBOL=19U\nTYPE=3\nTYPEFACE=4101\n");
    ASSERT_TRUE(WriteFontInfoFile(doc(), WidePath("out/font.FNT"), s));
    font_info_record info;
    ASSERT_TRUE(ReadFontInfoFile(doc(), WidePath("out/font.FNT"), info));
    EXPECT_EQ(info.resolutionCode, 2);
    EXPECT_EQ(info.symbolSet, 629);
    EXPECT_EQ(info.stroke, -2);
    EXPECT_EQ(info.typeface, 4101);
    EXPECT_EQ(info.micr, 1);

    // Fields left unset produce no line, and the two flags for inverse and landscape join into one
    // rotation name.
    FontInfoSource font;
    font.kind = 4;
    font.pointSizeTenths = 105;
    font.inverse = true;
    font.landscape = true;
    EXPECT_EQ(FormatFontInfoFile(font), "POINTSIZE=10.5\nROTATION=INV-LANDSCAPE\n");
}

TEST_F(FontInfoWriting, LogoTextEscapesAndAFileOfOnlyTypeIsRemoved)
{
    FontInfoSource logo;
    logo.kind = 9;
    // The zero byte ends the first run. The codes x and E are not defined below and drop out, and
    // the position [10,20] is written behind the run it follows.
    logo.logoText = std::string("AB\x81'!") + '\0' + "x[10,20]CD" + "E";
    for (unsigned char c : std::string("AB\x81'!CD"))
        logo.definedCodes[c] = true;
    EXPECT_EQ(FormatLogoTextLine(logo, false), "LOGOTEXT='AB!81''!!'[10,20], 'CD'\n");
    // Reversing turns round the characters within each run but keeps the order of the runs, and an
    // escape such as !81 stays in one piece.
    EXPECT_EQ(FormatLogoTextLine(logo, true), "LOGOTEXT='!!''!81BA'[10,20], 'DC'\n");
    ASSERT_TRUE(WriteFontInfoFile(doc(), WidePath("logo.LGO"), logo));
    font_info_record info;
    ASSERT_TRUE(ReadFontInfoFile(doc(), WidePath("logo.LGO"), info));
    // The zero that closes the first string is the sixth byte and the second string starts right
    // after it. The length is given because the expected text contains that zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(info.logoText), 7), std::string("AB\x81'!\0C", 7));

    // An earlier file is put there first, since a source that would yield nothing but a TYPE line
    // has to remove it.
    std::ofstream(Path("typed.AUX")) << "TYPE=1\n";
    FontInfoSource typed;
    typed.kind = 2;
    typed.type = 1;
    ASSERT_TRUE(WriteFontInfoFile(doc(), WidePath("typed.FNT"), typed));
    EXPECT_FALSE(std::filesystem::exists(Path("typed.AUX")));
    EXPECT_TRUE(host_.shown.empty());
}

// Every run of defined codes is kept, one code long included; a text
// left without a run writes no file, and removes an earlier one.
TEST_F(FontInfoWriting, EveryRunOfDefinedCodesIsQuoted)
{
    FontInfoSource logo;
    logo.kind = 10;
    // The unsigned loop variable keeps 0xFE at index 254; as a signed char it would be negative.
    for (unsigned char c : std::string("ABC'!\x01\xFE"))
        logo.definedCodes[c] = true;
    struct Case {
        std::string text;
        bool reverse;
        const char* line;
    };
    // A zero byte or an undefined code such as x ends a run, and zeros at the end add no empty
    // one. Lengths are given where the text contains zeros. A position before the first run is
    // written in front of it without a comma.
    const Case cases[] = {
        {"A", false, "LOGOTEXT='A'\n"},
        {std::string("A\0\0", 3), false, "LOGOTEXT='A'\n"},
        {std::string("AB\0C'!\x01\0\0", 9), false, "LOGOTEXT='AB', 'C''!!!01'\n"},
        {"AxB", false, "LOGOTEXT='A', 'B'\n"},
        {std::string("A\0BC\xFE", 5), true, "LOGOTEXT='A', '!FECB'\n"},
        {"[5]A", false, "LOGOTEXT=[5]'A'\n"},
    };
    for (const Case& c : cases) {
        logo.logoText = c.text;
        EXPECT_EQ(FormatLogoTextLine(logo, c.reverse), c.line) << c.line;
    }

    std::ofstream(Path("none.AUX")) << "LOGOTEXT='A'\n";
    // Neither x nor y is defined, so the position has no run to belong to and no line is written.
    logo.logoText = "xy[5]";
    EXPECT_EQ(FormatFontInfoFile(logo), "");
    ASSERT_TRUE(WriteFontInfoFile(doc(), WidePath("none.LGP"), logo));
    EXPECT_FALSE(std::filesystem::exists(Path("none.AUX")));
    EXPECT_TRUE(host_.shown.empty());
}

}  // namespace
