// Archival mode: what the library writes for PDF/A.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
