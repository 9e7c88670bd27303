/*
 * Parses resource set sources, writes them back as statement text and compares the result with the
 * expected spelling. Several tests take the same path: Parsed fills a fresh document from a
 * string, ResourceSetSourceText turns it into text, and Statements undoes the line wrapping so
 * that whole statements can be compared. Others call the statement writer and its text helpers
 * directly, or let WriteEnvironmentFile replace a file on disk. Messages shown on the way are
 * collected by the fixture, so an unexpected one can fail a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/ProjectFolders.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "resources/ParseEnvironment.h"
#include "resources/PrinterAndLanguage.h"
#include "model/ResourceSetState.h"
#include "resources/ResourceStatementWriters.h"
#include "resources/StatementWriter.h"
#include "resources/WriteEnvironmentFile.h"

namespace {

class WritingEnvironment : public CoreFixture {
protected:
    std::unique_ptr<OrvexDoc_struct> Parsed(const std::string& source)
    {
        // The defaults go in before the parse, so a statement in the source replaces its default
        // and a setting the source leaves out still has a value to write.
        auto parsed = std::make_unique<OrvexDoc_struct>();
        ResetResourceSetDefaults(*parsed);
        ParseEnvironment(*parsed, source);
        return parsed;
    }

    // The written statements, one a line with their wrapped lines joined.
    static std::vector<std::string> Statements(const CString& text)
    {
        // A statement ends at each semicolon, also at one inside quotes, so the test texts must
        // not quote one. Text after the last semicolon is dropped.
        std::vector<std::string> statements;
        std::string current;
        const std::string bytes = platform::Utf16ToUtf8(text);
        for (size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\n') {
                // A wrapped line starts with two blanks that belong to the wrapping; they go with
                // the line break, while a blank written before the break stays. When the break is
                // the last byte, compare starts at the size of the string, which is allowed and
                // matches nothing.
                if (bytes.compare(i + 1, 2, "  ") == 0)
                    i += 2;
                continue;
            }
            current.push_back(c);
            if (c == ';') {
                statements.push_back(current);
                current.clear();
            }
        }
        return statements;
    }
};

TEST_F(WritingEnvironment, ASetWithoutStatementsGetsTheStatementsEverySourceHas)
{
    auto empty = Parsed("");
    const std::vector<std::string> written = Statements(ResourceSetSourceText(*empty));
    const auto folder = [&](CString path) { return "'" + platform::Utf16ToUtf8(path) + "';"; };
    // The folders come from the document's own getters, so the test fixes the form and order of
    // the statements and not where the folders lie.
    const std::vector<std::string> expected = {
        "LANGUAGE FDL;",
        "PRINTER 4050;",
        "PATH FORM " + folder(GetFormsFolder(*empty, false)),
        "PATH FONT " + folder(GetFontsFolder(*empty, false)),
        "PATH GRAPHIC " + folder(GetImagesFolder(*empty, false)),
        "PATH DATA " + folder(GetDataFolder(*empty, false)),
        "PATH OUTPUT " + folder(GetOutputFolder(*empty)),
        "FORMAT FDL;",
    };
    EXPECT_EQ(written, expected);
    // The setting holds a type number, 27 here, while the statement names the printer as 4050.
    EXPECT_EQ(empty->ResourceNames.set.settings->printerType, 27);
}

// Each source is parsed alone, and its statement may stand anywhere among those written, because
// the defaults are written too. A source that sets several things has a row for each, as LANGUAGE
// OGL does for its printer and its FIXED RECORD.
TEST_F(WritingEnvironment, SettingsAreWrittenInTheirStatementForms)
{
    struct Case {
        const char* source;
        std::string statement;  // one of the written statements
    } const cases[] = {
        {"KEY 12.005;", "KEY 12.005;"},
        {"KEY 12;", "KEY 12.000;"},
        {"TITLE \"it's\";", "TITLE \"it's\";"},
        {"LANGUAGE OGL;", "PRINTER 3816;"},
        {"LANGUAGE OGL;", "FIXED RECORD;"},
        {"LANGUAGE HV EBCDIC EMBED;", "LANGUAGE HV EBCDIC EMBED;"},
        {"PAPER SIZE IS 11X17;", "PAPER SIZE IS 11X17;"},
        {"PAPER 2550 BY 3300;", "PAPER SIZE IS 2550 BY 3300;"},
        {"ORIENTATION INVERSE LANDSCAPE PAPER A3;", "ORIENTATION INVERSE LANDSCAPE PAPER SIZE IS A3;"},
        {"PRINTER 3700 ON 'LPT1:' KEEP FONTS COMPLEX DPI 1200;", "PRINTER 3700 ON 'LPT1:' COMPLEX KEEP FONTS DPI 1200;"},
        {"MARGINS 1 2 3 4;", "MARGINS 1 2 3 4;"},
        {"ESCAPE '~';", "ESCAPE '~';"},
        {"ASCII MAPPING;", "ASCII MAPPING;"},
        {"RESET NONE;", "RESET NONE;"},
        {"BLOCK RECORD 512;", "BLOCK RECORD 512;"},
        {"TABLE MEDIATYPE 'Plain' \"Card's\";", "TABLE MEDIATYPE 'Plain' \"Card's\";"},
        {"OMR 'a##b';", "OMR 'a##b';"},
        {"IMAGENAME Logo PORTRAIT ALIAS A.TIF COLOR 255 0 0;", "IMAGENAME Logo PORTRAIT ALIAS A.TIF COLOR 255 0 0;"},
        {"IMAGENAME Logo PORTRAIT ALIAS A.TIF SCALED 10000 10000;", "IMAGENAME Logo PORTRAIT ALIAS A.TIF;"},
        {"PDE Card PORTRAIT 3.5 IN ORIGIN 0.25 IN, 0.5;", "PDE Card PORTRAIT 3.5 IN ORIGIN 0.25 IN, 0.5 IN;"},
        {"PDE Grid LANDSCAPE 12 CPI, 6 LPI;", "PDE Grid LANDSCAPE 12 CPI, 6 LPI;"},
        {"PDE Pixel PORTRAIT DOTS;", "PDE Pixel PORTRAIT DOTS;"},
        // The name gives the symbol set and the point size.
        {"FONT Courier12-8UP BOLD5 (30, 50/40);", "FONT Courier12-8UP SYMBOL 8U POINT 12 BOLD5 (30,50/40);"},
        {"FONT '<ITALIC>' = 'it.fnt' ALIAS Slanted ID 3 POINT 10.5 (30, 50);",
         "FONT '<ITALIC>'=it.fnt ALIAS Slanted ID 3 POINT 10.5 (30,50);"},
        {"SCALED FONT Helvetica 50 { 32: 10 * 3, 12, 38: 15 };", "SCALED FONT Helvetica 50 {32:10*3,12,38:15};"},
        {"LOGO Crest = 'crest.lgo' (24, 50) 'Line one', \"it's\" COLOR 'Blue';",
         "LOGO Crest=crest.lgo (24,50) 'Line one', \"it's\" COLOR \"Blue\";"},
        {"LANDSCAPE Titan10iso-L ID 3, REVERSE PORTRAIT Titan10iso-P (24, 50);",
         "LANDSCAPE Titan10iso-L ID 3 REVERSE PORTRAIT Titan10iso-P (24,50);"},
        {"FONT A ITALIC TYPE 52 INVERTED MIRROR UNBOUNDED RIGHT (30, 50);",
         "FONT A ITALIC TYPE 52 INVERTED MIRROR UNBOUNDED RIGHT (30,50);"},
        {"FONT A STYLE 12 (30, 50);", "FONT A STYLE 12 (30,50);"},
        // A logo has no ITALIC or MIRROR of its own.
        {"LOGO Crest ITALIC MIRROR RIGHT (24, 50) 'x';", "LOGO Crest STYLE 1 RIGHT (24,50) 'x';"},
        {"GRAPHIC 'TIFF' PORTRAIT Seal = 'seal.tif' DPI 600 (300 WIDE, 150 HIGH);",
         "GRAPHIC \"TIFF\" PORTRAIT Seal=seal.tif DPI 600 (300,150);"},
        {"GRAPHIC Seal (10, 20) COLOR 'Spot.Inks.Gold';", "GRAPHIC Seal (10,20) COLOR \"Spot.Inks.Gold\";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Messages pile up in the host; without the clearing, one from an earlier case would fail
        // the later ones too.
        host_.shown.clear();
        auto parsed = Parsed(c.source);
        const std::vector<std::string> written = Statements(ResourceSetSourceText(*parsed));
        EXPECT_NE(std::find(written.begin(), written.end(), c.statement), written.end())
            << platform::Utf16ToUtf8(ResourceSetSourceText(*parsed));
        EXPECT_TRUE(ShownIds().empty()) << ShownIds().front();
    }
}

TEST_F(WritingEnvironment, TitlesAreCutAndPapersOutsideTheTableAreLetter)
{
    auto parsed = Parsed("TITLE '" + std::string(600, 'T') + "';\nPAPER SIZE IS A4;");
    // The code is set after the parse, which would otherwise put in the one for A4.
    parsed->ResourceNames.set.settings->paperCode = 30;
    const std::vector<std::string> written = Statements(ResourceSetSourceText(*parsed));
    EXPECT_EQ(written[0], "TITLE '" + std::string(511, 'T') + "';") << "the title's field holds 511";
    // The exact list shows that the cut title is reported and the replaced paper is not.
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{6089});
    EXPECT_NE(std::find(written.begin(), written.end(), "PAPER SIZE IS USLETTER;"), written.end());
}

TEST_F(WritingEnvironment, LinesWrapAtColumn78AndLongCommentsSplit)
{
    StatementWriter w;
    // With its blank the first word ends at column 70. Ten more characters would reach 80, so the
    // second word wraps and ends at 2 + 10 = 12.
    w.WriteWord(std::u16string(69, u'a'), true);
    w.WriteWord(u"0123456789", false);
    EXPECT_EQ(w.Column(), 12);
    // 12 + 66 is exactly 78 and still fits. The comma stays on that line as column 79, while the
    // word after it wraps.
    w.WriteWord(std::u16string(66, u'b'), false);
    w.WriteWord(u",", false);
    w.WriteWord(u"next", false);
    w.EndStatement();
    EXPECT_EQ(w.Text(), std::u16string(69, u'a') + u" \n  0123456789" + std::u16string(66, u'b') + u",\n  next;\n");

    StatementWriter comments;
    // The first statement takes 73 of the 120 characters. Behind the eight columns of its keyword
    // they would reach 81, so they move to a continuation line; the other 47 end at 55 and stay
    // beside their keyword.
    comments.WriteComment(std::u16string(73, u'x') + std::u16string(47, u'y'));
    EXPECT_EQ(comments.Text(), u"COMMENT \n  " + std::u16string(73, u'x') + u";\nCOMMENT " + std::u16string(47, u'y')
                                   + u";\n");
}

TEST_F(WritingEnvironment, TextsNamesAndNumbersAreWrittenAsTheLexerReadsThem)
{
    // The text contains an apostrophe, so QuoteFor picks the double quote, and the apostrophe can
    // stay as it is.
    EXPECT_EQ(QuoteStatementText(u"it's #1!", QuoteFor(u"it's #1!"), false, false), u"\"it's ##1!!\"");
    // U+00E9 becomes !E9, and U+0141 is written with its low two hex digits as !41. The sign that
    // starts such a code has to be doubled when it is meant literally, as in the line above.
    EXPECT_EQ(QuoteStatementText(u"caf\u00E9 \u0141", u'\'', false, false), u"'caf!E9 !41'");
    EXPECT_EQ(QuoteStatementText(u"a\\b", u'\'', true, true), u"'<a\\\\b>'");
    // The table covers the characters 32 to 38. Three equal widths become 10*3, the 12 belongs to
    // 35, and the zeros at 36 and 37 are left out, so the list has to name 38 before its 15.
    const uint16_t widths[] = {10, 10, 10, 12, 0, 0, 15};
    EXPECT_EQ(WidthTableText(widths, 32, 38), u"32:10*3,12,38:15");
    // Sizes are in hundredths of a point and lose their trailing zeros: 1050 gives 10.5 and 1200
    // gives 12.
    EXPECT_EQ(PointSizeText(1050), u" POINT 10.5");
    EXPECT_EQ(PointSizeText(1025), u" POINT 10.25");
    EXPECT_EQ(PointSizeText(1200), u" POINT 12");
    EXPECT_EQ(WeightWord(12), u"BOLD5");
    EXPECT_EQ(WeightWord(10), u"BOLD");
    EXPECT_EQ(WeightWord(2), u"LIGHT5");
    EXPECT_EQ(WeightWord(7), u"");
}

// Has comments at the start, between statements and at the end, and statements whose written form
// differs from the source. A new kind of statement needs a line here, or the read-back test does
// not cover it.
constexpr const char* kRepresentativeSet =
    "COMMENT the shop's printer;\n"
    "TITLE 'Shop set';\n"
    "LANGUAGE HV3;\n"
    "PRINTER 4050 ON 'LPT1:' NOLABEL COLOR DPI 300;\n"
    "COMMENT before the paths;\n"
    "PATH GRAPHIC 'Pictures';\n"
    "TABLE OUTPUTBIN 'Top' 'Bottom';\n"
    "OMR 'Mark one';\n"
    "PAPER SIZE IS A4;\n"
    "MARGINS 10 20 30 40;\n"
    "STATUS ON;\n"
    "CODEPAGE 'T1V10500';\n"
    "FONT Titan10iso-P = 'TI10P.FNT' ALIAS Body ID 12 SYMBOL 8U POINT 10 BOLD2 (24, 50/40);\n"
    "FAMILY Helvetica = HV ALIAS Swiss;\n"
    "SCALED FONT Helvetica CODEPAGE 'T1D0BASE' 50 { 32: 10 * 2, 12, 65: 30 WIDE };\n"
    "GRAPHIC 'TIFF' PORTRAIT Seal = 'seal.tif' ALIAS Stamp DPI 600 (300 WIDE, 150 HIGH);\n"
    "COMMENT the heading;\n"
    "Titan10iso-P PORTRAIT ALIAS Heading POINT 14 ITALIC;\n"
    "IMAGENAME Logo PORTRAIT ALIAS A.TIF CONTRAST -20 PAGE 2;\n"
    "LOGO PORTRAIT Crest-P ALIAS Badge, LANDSCAPE Crest-L 20 {65: 10 * 2} 'AB' COLOR 'Blue';\n"
    "LANDSCAPE Courier-L INVERSE PORTRAIT Courier-I (30, 50);\n"
    "PDE Card PORTRAIT 3.5 IN ORIGIN 0.25, 0.5;\n"
    "COMMENT the end;\n";

TEST_F(WritingEnvironment, ASourceWrittenAndReadBackKeepsItsStatementsAndComments)
{
    auto first = Parsed(kRepresentativeSet);
    EXPECT_TRUE(ShownIds().empty());
    // The second text is compared with this one and not with the source, because writing adds
    // defaults and settles the spelling.
    const CString written = ResourceSetSourceText(*first);
    auto second = Parsed(platform::Utf16ToUtf8(written));
    EXPECT_TRUE(ShownIds().empty()) << platform::Utf16ToUtf8(written);
    EXPECT_EQ(ResourceSetSourceText(*second), written);

    const std::vector<std::string> statements = Statements(written);
    for (const char* comment : {"COMMENT the shop's printer;", "COMMENT before the paths;", "COMMENT the heading;",
                                "COMMENT the end;"})
        EXPECT_NE(std::find(statements.begin(), statements.end(), comment), statements.end()) << comment;
    // A comment comes back before the first statement written after it
    // that followed it in the source.
    EXPECT_EQ(statements[1], "COMMENT the shop's printer;");
    EXPECT_EQ(statements.back(), "COMMENT the end;");
    const auto paths = std::find(statements.begin(), statements.end(), "COMMENT before the paths;");
    ASSERT_NE(paths, statements.end());
    EXPECT_EQ(*(paths + 1), "PATH GRAPHIC 'Pictures/';");
}

TEST_F(WritingEnvironment, TheSourceFileIsReplacedAndTheOldOneKeptAsBackup)
{
    // The temporary stream closes at the end of the statement, so the old file is complete on disk
    // before it is replaced.
    std::ofstream(Path("Shop.env")) << "TITLE 'old';\n";
    frame_.m_Preferences.OptionWords[0] |= Preferences::kCreateBackup;
    auto parsed = Parsed("TITLE 'new';");
    parsed->Fonts.resourceSetChanged = true;
    WriteEnvironmentFile(*parsed, u"Shop");
    EXPECT_FALSE(parsed->Fonts.resourceSetChanged);
    const std::string source = *platform::ReadFileBytes(WidePath("Shop.env"));
    // The file has CR LF line ends, though the statement text breaks its lines with a bare line
    // feed. The 14 bytes are the 12 of the title statement and its line end; the default
    // statements follow.
    EXPECT_EQ(source.substr(0, 14), "TITLE 'new';\r\n");
    EXPECT_EQ(*platform::ReadFileBytes(WidePath("Shop.BAK")), "TITLE 'old';\n");
    EXPECT_FALSE(platform::PathExists(WidePath("Shop.$EN")));
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(WritingEnvironment, ASourceSpelledInCapitalsIsReplacedUnderItsOwnName)
{
    std::ofstream(Path("Shop.ENV")) << "TITLE 'old';\n";
    auto parsed = Parsed("TITLE 'new';");
    WriteEnvironmentFile(*parsed, u"Shop");
    EXPECT_EQ(platform::ReadFileBytes(WidePath("Shop.ENV"))->substr(0, 14), "TITLE 'new';\r\n");
    // This check needs a file system that tells capitals from small letters; elsewhere Shop.ENV
    // would be found under this name too.
    EXPECT_FALSE(platform::PathExists(WidePath("Shop.env")));
}

// A comment is dropped when it is empty or when its text begins with $$ after the blanks. The
// short form COM with nothing behind it passes without a message as well.
TEST_F(WritingEnvironment, EmptyCommentsAndPrinterCommandsAreNotKept)
{
    auto parsed = Parsed("COMMENT ;\nCOMMENT    $$ to the printer;\nCOMMENT kept;\nCOM;\n");
    ASSERT_EQ(parsed->ResourceNames.set.comments.size(), 1u);
    EXPECT_EQ(parsed->ResourceNames.set.comments[0].text, u"kept");
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
