// Archival mode: what the library writes for PDF/A.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "PdfTestSupport.h"

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using pdftest::Quote;
using pdftest::RunCommand;

class PdfArchivalTest : public pdftest::PdfLibraryTest {};

TEST_F(PdfArchivalTest, DeclaresTheConformanceEmbedsStandardFontsAndIsNeverEncrypted)
{
    f().DPLSetPDFAMode(lib(), 2);
    f().DPLSetInformation(lib(), 2, u"Archived cards");
    const int32_t font = f().DPLAddStandardFont(lib(), 4);
    f().DPLSelectFont(lib(), font);
    f().DPLDrawText(lib(), 72, 72, u"Archived");
    f().DPLEncrypt(lib(), u"owner", u"user", 3, f().DPLEncodePermissions(lib(), 1, 1, 1, 1, 1, 1, 1, 1));
    const auto path = Save("archival.pdf");

    const auto info = RunCommand("pdfinfo " + Quote(path)).output;
    EXPECT_THAT(info, HasSubstr("Metadata Stream: yes"));
    EXPECT_THAT(info, HasSubstr("Encrypted:       no"));
    // The standard face is embedded (its installed twin), here a subset,
    // with a Unicode map.
    EXPECT_THAT(RunCommand("pdffonts " + Quote(path)).output, ContainsRegex("yes (no |yes) yes"));
    const auto plain = Scratch("plain.pdf");
    ASSERT_EQ(RunCommand("qpdf --qdf " + Quote(path) + " " + Quote(plain)).status, 0);
    // A subset of a two-byte font says which glyphs it holds.
    if (RunCommand("pdffonts " + Quote(path)).output.find("yes yes yes") != std::string::npos) {
        EXPECT_EQ(RunCommand("grep -a -q '/CIDSet' " + Quote(plain)).status, 0);
    }
    EXPECT_EQ(RunCommand("grep -a -q 'pdfaid:part=\"1\" pdfaid:conformance=\"B\"' " + Quote(plain)).status, 0);
    EXPECT_EQ(RunCommand("grep -a -q '/S /GTS_PDFA1' " + Quote(plain)).status, 0);
    EXPECT_EQ(RunCommand("grep -a -q '/DestOutputProfile' " + Quote(plain)).status, 0);
    EXPECT_THAT(RunCommand("pdftotext " + Quote(path) + " -").output, HasSubstr("Archived"));
}

TEST_F(PdfArchivalTest, SecondModeDeclaresPartTwo)
{
    f().DPLSetPDFAMode(lib(), 201);
    const auto plain = Scratch("plain.pdf");
    ASSERT_EQ(RunCommand("qpdf --qdf " + Quote(Save("archival2.pdf")) + " " + Quote(plain)).status, 0);
    EXPECT_EQ(RunCommand("grep -a -q 'pdfaid:part=\"2\"' " + Quote(plain)).status, 0);
}

}  // namespace

namespace {

// Every colour an archival file draws with stands in the RGB of its output
// intent: process colours and separations alike, on every page's content.
TEST_F(PdfArchivalTest, DrawsOnlyInColourSpacesItsOutputIntentAllowsAndIsDated)
{
    f().DPLSetPDFAMode(lib(), 2);
    ASSERT_EQ(f().DPLAddSeparationColor(lib(), u"All", 1, 1, 1, 1, 0), 1);
    f().DPLSetLineColorCMYK(lib(), 0, 0, 0, 1);
    f().DPLSetFillColorCMYK(lib(), 0.2, 0.4, 0, 0.1);
    f().DPLDrawLine(lib(), 10, 10, 100, 10);
    f().DPLDrawBox(lib(), 20, 20, 50, 50, 1);
    f().DPLSetLineColorSep(lib(), u"All", 1);
    f().DPLDrawLine(lib(), 10, 30, 100, 30);
    const auto path = Save("archival-colours.pdf");

    const auto plain = Scratch("archival-colours-plain.pdf");
    ASSERT_EQ(RunCommand("qpdf --qdf --object-streams=disable " + Quote(path) + " " + Quote(plain)).status, 0);
    // The file holds a binary profile: searched as bytes, not as a C string.
    const std::string text = RunCommand("cat " + Quote(plain)).output;
    const auto holds = [&text](std::string_view part) { return text.find(part) != std::string::npos; };
    EXPECT_FALSE(holds("DeviceCMYK"));
    EXPECT_FALSE(holds(" k\n") || holds(" K\n"));
    EXPECT_TRUE(holds("\n0 0 0 RG\n"));  // full black, as RGB
    EXPECT_TRUE(holds("/Separation\n  /All\n  /DeviceRGB"));
    EXPECT_TRUE(holds("/CreationDate (D:"));
    EXPECT_TRUE(holds("<xmp:CreateDate>"));
    EXPECT_THAT(RunCommand("pdfinfo " + Quote(path)).output, HasSubstr("CreationDate:"));
}

// A colour drawn before the file became archival is drawn after it in the
// RGB the mode asks for, not as the process colour written before.
TEST_F(PdfArchivalTest, AColourDrawnAgainAfterTheModeChangesTakesTheModesOperator)
{
    f().DPLSetFillColorCMYK(lib(), 0.2, 0.4, 0, 0.1);
    f().DPLDrawBox(lib(), 20, 20, 50, 50, 1);
    f().DPLSetPDFAMode(lib(), 2);
    f().DPLSetFillColorCMYK(lib(), 0.2, 0.4, 0, 0.1);
    f().DPLDrawBox(lib(), 60, 20, 50, 50, 1);
    const std::string objects = SavedUncompressed("mode-change.pdf");
    ASSERT_FALSE(objects.empty());
    std::string written;
    std::istringstream lines(objects);
    for (std::string line; std::getline(lines, line);)
        if (line.ends_with(" k") || line.ends_with(" rg"))
            written += line.substr(line.rfind(' ') + 1) + "|";
    EXPECT_EQ(written, "k|rg|");
}

// Outside archival mode process colours and separations stay as they are.
TEST_F(PdfArchivalTest, PlainFilesKeepProcessColours)
{
    ASSERT_EQ(f().DPLAddSeparationColor(lib(), u"All", 1, 1, 1, 1, 0), 1);
    f().DPLSetLineColorCMYK(lib(), 0, 0, 0, 1);
    f().DPLDrawLine(lib(), 10, 10, 100, 10);
    const auto plain = Scratch("plain-colours.pdf");
    ASSERT_EQ(RunCommand("qpdf --qdf --object-streams=disable " + Quote(Save("colours.pdf")) + " " + Quote(plain)).status, 0);
    EXPECT_THAT(RunCommand("cat " + Quote(plain)).output, ContainsRegex("0 0 0 1 K"));
}

}  // namespace
