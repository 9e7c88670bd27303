// Text widths, placement and fonts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <vector>

#include "PdfTestSupport.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

struct WidthCase {
    const char* label;
    int32_t standardFont;      // -1: the TrueType face below
    const char16_t* trueType;
    double expected;           // "Hello" at 10 points
};

class PdfTextWidthTest : public pdftest::PdfLibraryTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(PdfTextWidthTest, MeasuresByTheFontsOwnWidths)
{
    const WidthCase& c = GetParam();
    const int32_t font = c.standardFont >= 0 ? f().DPLAddStandardFont(lib(), c.standardFont)
                                             : f().DPLAddTrueTypeFont(lib(), c.trueType, 1);
    ASSERT_GT(font, 0);
    ASSERT_EQ(f().DPLSelectFont(lib(), font), 1);
    f().DPLSetTextSize(lib(), 10);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Hello"), c.expected, 0.01);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u""), 0, 1e-9);
}

// Liberation Sans has the metrics of Helvetica and Arial.
INSTANTIATE_TEST_SUITE_P(Fonts, PdfTextWidthTest,
                         ::testing::Values(WidthCase{"Helvetica", 4, nullptr, 22.78},
                                           WidthCase{"TimesRoman", 8, nullptr, 22.22},
                                           WidthCase{"Courier", 0, nullptr, 30.0},
                                           WidthCase{"Arial", -1, u"Arial", 22.78},
                                           WidthCase{"ArialWithCodePage", -1, u"Arial {1252}", 22.78}),
                         [](const auto& info) { return std::string(info.param.label); });

class PdfTextTest : public pdftest::PdfLibraryTest {
protected:
    int32_t Helvetica10()
    {
        const int32_t font = f().DPLAddStandardFont(lib(), 4);
        f().DPLSelectFont(lib(), font);
        f().DPLSetTextSize(lib(), 10);
        return font;
    }
};

TEST_F(PdfTextTest, ScalingSpacingAndKerningChangeTheWidth)
{
    Helvetica10();
    f().DPLSetTextScaling(lib(), 50);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Hello"), 11.39, 0.01);
    f().DPLSetTextScaling(lib(), -100);  // mirrored text is as wide
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Hello"), 22.78, 0.01);
    f().DPLSetTextScaling(lib(), 100);
    f().DPLSetCharacterSpacing(lib(), 1);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Hello"), 27.78, 0.01);
    f().DPLSetCharacterSpacing(lib(), 0);
    EXPECT_EQ(f().DPLSetKerning(lib(), u"He", 100), 1);
    EXPECT_EQ(f().DPLSetKerning(lib(), u"H", 100), 0);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Hello"), 22.78, 0.01);  // kerning is off until asked for
    f().DPLUseKerning(lib(), 1);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Hello"), 21.78, 0.01);
}

TEST_F(PdfTextTest, TextsBeyondAsciiTakeTheirCodePageCodesAndWidths)
{
    Helvetica10();
    // The same letters alone, in a text of plain ASCII and in one that is not.
    const double plain = f().DPLGetTextWidth(lib(), u"Cafe 5 ");
    const double accented = f().DPLGetTextWidth(lib(), u"\u00e9");
    const double euro = f().DPLGetTextWidth(lib(), u"\u20ac");
    EXPECT_GT(accented, 0);
    EXPECT_GT(euro, 0);
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), u"Caf\u00e9 5 \u20ac"),
                plain - f().DPLGetTextWidth(lib(), u"e") + accented + euro, 1e-9);
    f().DPLDrawText(lib(), 100, 100, u"Caf\u00e9 5 \u20ac");
    f().DPLDrawText(lib(), 100, 200, u"Plain ASCII");
    const auto text = RunCommand("pdftotext " + Quote(Save("beyond-ascii.pdf")) + " -").output;
    EXPECT_THAT(text, HasSubstr("Caf\u00e9 5 \u20ac"));
    EXPECT_THAT(text, HasSubstr("Plain ASCII"));
}

TEST_F(PdfTextTest, AlignmentPlacesTheTextAboutTheGivenPoint)
{
    f().DPLSetOrigin(lib(), 1);
    Helvetica10();
    f().DPLSetTextAlign(lib(), 1);
    f().DPLDrawText(lib(), 100, 100, u"Hello");
    f().DPLSetTextAlign(lib(), 2);
    f().DPLDrawText(lib(), 100, 200, u"World");
    const double world = f().DPLGetTextWidth(lib(), u"World");
    const auto path = Save("aligned.pdf");
    const auto boxes = RunCommand("pdftotext -bbox " + Quote(path) + " -").output;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(boxes, match, std::regex("xMin=\"([0-9.]+)\"[^>]*>Hello<"))) << boxes;
    EXPECT_NEAR(std::stod(match[1]), 100 - 11.39, 0.05);
    ASSERT_TRUE(std::regex_search(boxes, match, std::regex("xMax=\"([0-9.]+)\"[^>]*>World<"))) << boxes;
    EXPECT_NEAR(std::stod(match[1]), 100, 0.05);
    EXPECT_GT(world, 0);
}

TEST_F(PdfTextTest, FontsThatCannotBeFoundGiveNoId)
{
    EXPECT_EQ(f().DPLAddStandardFont(lib(), 14), 0);
    EXPECT_EQ(f().DPLAddStandardFont(lib(), -1), 0);
    EXPECT_EQ(f().DPLAddType1Font(lib(), u"/nonexistent/Font.pfm"), 0);
    EXPECT_EQ(f().DPLAddTrueTypeFont(lib(), u"", 1), 0);
    // A face that is not installed has no substitute here: the caller picks one.
    EXPECT_EQ(f().DPLAddTrueTypeFont(lib(), u"Qwertzuiop Uninstalled", 1), 0);
    EXPECT_EQ(f().DPLAddTrueTypeSubsettedFont(lib(), u"Qwertzuiop Uninstalled [Bold]", u"AB", 0), 0);
    EXPECT_EQ(f().DPLSelectFont(lib(), 12345), 0);
    // Without a font there is nothing to measure or draw.
    EXPECT_EQ(f().DPLGetTextWidth(lib(), u"Hello"), 0);
    EXPECT_EQ(f().DPLDrawText(lib(), 10, 10, u"Hello"), 0);
}

TEST_F(PdfTextTest, StyledTrueTypeNamesSelectTheStyledFaces)
{
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"Arial", "LiberationSans"},
        {u"Arial [Bold]", "LiberationSans-Bold"},
        {u"Arial [Italic]", "LiberationSans-Italic"},
        {u"Arial [BoldItalic] {1252}", "LiberationSans-BoldItalic"},
    };
    f().DPLSetOrigin(lib(), 1);
    double y = 50;
    for (const auto& [name, face] : cases) {
        const int32_t font = f().DPLAddTrueTypeFont(lib(), name, 1);
        ASSERT_GT(font, 0) << face;
        f().DPLSelectFont(lib(), font);
        f().DPLDrawText(lib(), 50, y, u"Styled");
        y += 20;
    }
    const auto fonts = RunCommand("pdffonts " + Quote(Save("styled.pdf"))).output;
    for (const auto& [name, face] : cases)
        EXPECT_THAT(fonts, ContainsRegex("[A-Z]{6}\\+" + std::string(face) + " ")) << fonts;
}

// Characters past the Basic Multilingual Plane come back from the file as
// they were drawn (the map holds their surrogate pairs), beside plain ones.
TEST_F(PdfTextTest, TextOutsideTheBasicPlaneExtractsAsDrawn)
{
    const int32_t font = f().DPLAddTrueTypeFont(lib(), u"DejaVu Sans", 1);
    ASSERT_GT(font, 0) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    f().DPLSelectFont(lib(), font);
    f().DPLSetTextSize(lib(), 12);
    const std::string line = "Smile \U0001F600 Ace \U0001F0A1 Grüße";
    ASSERT_EQ(f().DPLDrawText(lib(), 72, 72, platform::Utf8ToUtf16(line).c_str()), 1);
    const auto path = Save("astral.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    EXPECT_THAT(RunCommand("pdftotext " + Quote(path) + " -").output, HasSubstr(line));
}

// Kerned texts are shown with their adjustments; a pair of no adjustment, or
// kerning off, shows the text whole, and a text after a kerned one keeps
// nothing of it.
TEST_F(PdfTextTest, KerningPairsShapeTheTextOperator)
{
    f().DPLSetOrigin(lib(), 0);
    Helvetica10();
    ASSERT_EQ(f().DPLSetKerning(lib(), u"He", 100), 1);
    ASSERT_EQ(f().DPLSetKerning(lib(), u"ll", 0), 1);
    f().DPLDrawText(lib(), 10, 10, u"Hello");  // kerning off
    f().DPLUseKerning(lib(), 1);
    f().DPLDrawText(lib(), 10, 30, u"Hello");
    f().DPLDrawText(lib(), 10, 50, u"all");
    f().DPLDrawText(lib(), 10, 70, u"xHe");
    const std::string objects = SavedUncompressed("kerned.pdf");
    ASSERT_FALSE(objects.empty());
    EXPECT_THAT(objects, HasSubstr("10 10 Td\n(Hello) Tj"));
    EXPECT_THAT(objects, HasSubstr("10 30 Td\n[(H) 100 (ello)] TJ"));
    EXPECT_THAT(objects, HasSubstr("10 50 Td\n(all) Tj"));
    EXPECT_THAT(objects, HasSubstr("10 70 Td\n[(xH) 100 (e)] TJ"));
}

// A text drawn again is encoded as drawn before only in the same font and
// under the same kerning pairs: a pair set since, or another font, shows.
TEST_F(PdfTextTest, ATextDrawnAgainFollowsItsFontAndKerningPairs)
{
    const int32_t twoByte = f().DPLAddTrueTypeFont(lib(), u"DejaVu Sans", 1);
    ASSERT_GT(twoByte, 0) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    f().DPLSetOrigin(lib(), 0);
    const int32_t helvetica = Helvetica10();
    f().DPLUseKerning(lib(), 1);
    ASSERT_EQ(f().DPLSetKerning(lib(), u"Wa", 80), 1);  // kerning, but not of this text
    f().DPLDrawText(lib(), 10, 10, u"Hello");
    ASSERT_EQ(f().DPLSetKerning(lib(), u"He", 100), 1);
    f().DPLDrawText(lib(), 10, 30, u"Hello");
    f().DPLSelectFont(lib(), twoByte);
    f().DPLDrawText(lib(), 10, 50, u"Hello");
    f().DPLSelectFont(lib(), helvetica);
    f().DPLDrawText(lib(), 10, 70, u"Hello");
    f().DPLUseKerning(lib(), 0);
    f().DPLDrawText(lib(), 10, 90, u"Hello");
    const std::string objects = SavedUncompressed("drawn-again.pdf");
    ASSERT_FALSE(objects.empty());
    EXPECT_THAT(objects, HasSubstr("10 10 Td\n(Hello) Tj"));
    EXPECT_THAT(objects, HasSubstr("10 30 Td\n[(H) 100 (ello)] TJ"));
    EXPECT_THAT(objects, HasSubstr(std::string("10 50 Td\n(\0", 11)));  // two-byte codes
    EXPECT_THAT(objects, HasSubstr("10 70 Td\n[(H) 100 (ello)] TJ"));
    EXPECT_THAT(objects, HasSubstr("10 90 Td\n(Hello) Tj"));
}

// The lines of text a reader extracts from a file, without their indent,
// line ends or warnings.
std::vector<std::string> ExtractedLines(const std::string& command)
{
    std::vector<std::string> lines;
    std::istringstream in(RunCommand("(" + command + ") 2>/dev/null").output);
    for (std::string line; std::getline(in, line);)
        if (const size_t text = line.find_first_not_of(" \f");
            text != std::string::npos && line.rfind("warning: ", 0) != 0)
            lines.push_back(line.substr(text, line.find_last_not_of("\r ") + 1 - text));
    return lines;
}

// Codes that are a string's delimiters, its escape or a line end (a
// parenthesis, a backslash, a carriage return or line feed, as either byte
// of a two-byte glyph id, and a carriage return followed by a line feed)
// read back as the letters drawn, whole and in kerned pieces, by every
// reader.
TEST_F(PdfTextTest, CodesThatAreDelimitersOrLineEndsReadBackAsDrawn)
{
    const auto face = platform::SystemFontResolver().Face(u"DejaVu Sans");
    const int32_t twoByte = f().DPLAddTrueTypeFont(lib(), u"DejaVu Sans", 1);
    ASSERT_TRUE(face && twoByte > 0) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    // A character whose glyph id has `byte` as its high or low byte.
    const auto withByte = [&](unsigned byte, bool high) {
        const std::pair<char16_t, char16_t> ranges[] = {{0x100, 0x24F}, {0x1F00, 0x1FFF}, {0x2200, 0x22FF}};
        for (const auto& [first, last] : ranges)
            for (char16_t c = first; c <= last; ++c)
                if (const unsigned glyph = face->GlyphIndex(c);
                    glyph >> 8 != 0 && (high ? glyph >> 8 : glyph & 0xFF) == byte)
                    return std::u16string(1, c);
        ADD_FAILURE() << "no character of DejaVu Sans has a glyph id with the byte " << byte;
        return std::u16string();
    };
    const std::u16string letters = withByte('\r', false) + withByte('\n', true) + withByte('\n', false) +
                                   withByte('\r', true) + withByte('(', false) + withByte(')', false) +
                                   withByte('\\', false);
    const std::u16string twoByteText = u"Ab" + letters + u"yz";
    const std::u16string oneByteText = u"f(x) = a\\b)(";

    f().DPLSetOrigin(lib(), 1);
    f().DPLUseKerning(lib(), 1);
    f().DPLSelectFont(lib(), twoByte);
    f().DPLSetTextSize(lib(), 12);
    f().DPLDrawText(lib(), 72, 72, twoByteText.c_str());
    ASSERT_EQ(f().DPLSetKerning(lib(), letters.substr(1, 2).c_str(), 80), 1);
    f().DPLDrawText(lib(), 72, 108, twoByteText.c_str());
    Helvetica10();
    f().DPLDrawText(lib(), 72, 144, oneByteText.c_str());
    ASSERT_EQ(f().DPLSetKerning(lib(), u"b)", 60), 1);
    ASSERT_EQ(f().DPLSetKerning(lib(), u"(x", -40), 1);
    f().DPLDrawText(lib(), 72, 180, oneByteText.c_str());

    const std::string path = Quote(Save("delimiters.pdf"));
    EXPECT_EQ(RunCommand("qpdf --check " + path).status, 0);
    const std::string twoByteUtf8 = platform::Utf16ToUtf8(twoByteText), oneByteUtf8 = platform::Utf16ToUtf8(oneByteText);
    const std::vector<std::string> drawn{twoByteUtf8, twoByteUtf8, oneByteUtf8, oneByteUtf8};
    EXPECT_EQ(ExtractedLines("pdftotext -layout " + path + " -"), drawn) << "poppler";
    EXPECT_EQ(ExtractedLines("mutool draw -q -F txt -o - " + path), drawn) << "MuPDF";
    EXPECT_EQ(ExtractedLines("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=txtwrite -sOutputFile=- " + path), drawn)
        << "Ghostscript";
}

}  // namespace

namespace {

// Letters the selected face has no glyphs for (Armenian in Liberation Sans)
// print from an installed face that has them, beside the face's own: the
// width is the sum of both faces' widths, the text reads back as drawn and
// the other face is embedded.
TEST_F(PdfTextTest, LettersTheFaceLacksPrintFromAFaceThatHasThem)
{
    const std::u16string latin = u"Ok ", armenian = platform::Utf8ToUtf16("\xD4\xB2\xD5\xA1\xD6\x80\xD5\xA5\xD6\x82");
    const int32_t other = f().DPLAddTrueTypeFont(lib(), u"DejaVu Sans", 1);
    ASSERT_GT(other, 0) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    f().DPLSelectFont(lib(), other);
    f().DPLSetTextSize(lib(), 12);
    const double armenianWidth = f().DPLGetTextWidth(lib(), armenian.c_str());
    const int32_t arial = f().DPLAddTrueTypeFont(lib(), u"Arial", 1);
    ASSERT_GT(arial, 0);
    f().DPLSelectFont(lib(), arial);
    f().DPLSetTextSize(lib(), 12);
    const double latinWidth = f().DPLGetTextWidth(lib(), latin.c_str());
    EXPECT_NEAR(f().DPLGetTextWidth(lib(), (latin + armenian).c_str()), latinWidth + armenianWidth, 0.01);
    ASSERT_EQ(f().DPLDrawText(lib(), 72, 72, (latin + armenian).c_str()), 1);
    const auto path = Save("fallback.pdf");
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
    EXPECT_THAT(RunCommand("pdftotext " + Quote(path) + " -").output,
                HasSubstr(platform::Utf16ToUtf8(latin + armenian)));
    const std::string fonts = RunCommand("pdffonts " + Quote(path)).output;
    EXPECT_THAT(fonts, ContainsRegex("[A-Z]{6}\\+LiberationSans "));
    EXPECT_THAT(fonts, ContainsRegex("[A-Z]{6}\\+DejaVuSans "));
}

}  // namespace

namespace {

// An instance that only measures opens its faces for their metrics alone,
// and answers every width as a writing instance does: plain and code-page
// texts, the same face under another name, letters that print from another
// face, shaped script, and kerning pairs.
TEST_F(PdfTextTest, AMeasuringInstanceGivesTheWritingInstancesWidths)
{
    const int32_t measuring = f().DPLCreateLibrary();
    ASSERT_GT(measuring, 0);
    ASSERT_EQ(f().DPLSetMeasureOnly(measuring, 1), 1);
    const std::u16string armenian = platform::Utf8ToUtf16("Ok \xD4\xB2\xD5\xA1\xD6\x80\xD5\xA5\xD6\x82");
    const std::u16string devanagari = platform::Utf8ToUtf16("\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87");
    const std::u16string astral = platform::Utf8ToUtf16("Smile \U0001F600 Gr\xC3\xBC\xC3\x9F" "e");
    struct Case {
        const char16_t* face;
        std::u16string text;
    };
    const Case cases[] = {{u"Arial", u"Hello"},
                          {u"Arial {1252}", u"Caf\u00e9 5 \u20ac"},
                          {u"Arial", armenian},
                          {u"Lohit Devanagari", devanagari},
                          {u"DejaVu Sans", astral}};
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.face));
        double widths[2] = {};
        for (const int32_t instance : {lib(), measuring}) {
            const int32_t font = f().DPLAddTrueTypeFont(instance, c.face, 1);
            ASSERT_GT(font, 0);
            f().DPLSelectFont(instance, font);
            f().DPLSetTextSize(instance, 12);
            ASSERT_EQ(f().DPLSetKerning(instance, u"He", 100), 1);
            f().DPLUseKerning(instance, 1);
            widths[instance == measuring] = f().DPLGetTextWidth(instance, c.text.c_str());
        }
        EXPECT_GT(widths[0], 0);
        EXPECT_DOUBLE_EQ(widths[1], widths[0]);
    }
    EXPECT_EQ(f().DPLAddTrueTypeFont(measuring, u"No Such Face Installed", 1), 0);
    EXPECT_EQ(f().DPLReleaseLibrary(measuring), 1);
}

}  // namespace
