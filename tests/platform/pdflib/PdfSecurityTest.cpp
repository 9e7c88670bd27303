// Encryption with passwords and permissions, as readers see it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PdfTestSupport.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

// The strength goes to DPLEncrypt as it stands; 0 and 1 share a name because only what pdfinfo
// reports is compared.
struct StrengthCase {
    int32_t strength;
    const char* algorithm;  // as pdfinfo names it
};

class PdfEncryptionTest : public pdftest::PdfLibraryTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(PdfEncryptionTest, OpensWithTheUserPasswordOnlyAndKeepsThePermissions)
{
    const StrengthCase& c = GetParam();
    const int32_t font = f().DPLAddStandardFont(lib(), 8);
    f().DPLSelectFont(lib(), font);
    f().DPLDrawText(lib(), 72, 72, u"Secret text");
    // Printing and copying allowed, nothing else.
    const int32_t permissions = f().DPLEncodePermissions(lib(), 1, 1, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(f().DPLEncrypt(lib(), u"owner", u"user", c.strength, permissions), 1);
    const auto path = Save("encrypted.pdf");

    // The user password is not empty, so a reader given none must fail; the same command succeeds
    // below once -upw supplies it.
    const auto locked = RunCommand("pdfinfo " + Quote(path));
    EXPECT_NE(locked.status, 0) << locked.output;
    const auto info = RunCommand("pdfinfo -upw user " + Quote(path));
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_THAT(info.output, HasSubstr("print:yes copy:yes change:no addNotes:no"));
    // The closing parenthesis ends the name, so "AES" for strength 2 is not met by a file that
    // reports AES-256.
    EXPECT_THAT(info.output, HasSubstr(std::string("algorithm:") + c.algorithm + ")"));
    // qpdf exits with 0 only when it finds neither errors nor warnings, so a mere warning fails
    // this too.
    EXPECT_EQ(RunCommand("qpdf --check --password=user " + Quote(path)).status, 0);
    EXPECT_THAT(RunCommand("pdftotext -upw user " + Quote(path) + " -").output, HasSubstr("Secret text"));

    // The library reads it back with the password, and not without.
    const std::u16string file = platform::Utf8ToUtf16(path.string());
    EXPECT_EQ(f().DPLLoadFromFile(lib(), file.c_str(), u""), 0);
    EXPECT_NE(f().DPLLastErrorCode(lib()), 0);
    EXPECT_EQ(f().DPLLoadFromFile(lib(), file.c_str(), u"wrong"), 0);
    EXPECT_EQ(f().DPLLoadFromFile(lib(), file.c_str(), u"user"), 1);
    EXPECT_EQ(f().DPLPageCount(lib()), 1);
}

INSTANTIATE_TEST_SUITE_P(Strengths, PdfEncryptionTest,
                         ::testing::Values(StrengthCase{0, "RC4"}, StrengthCase{1, "RC4"},
                                           StrengthCase{2, "AES"}, StrengthCase{3, "AES-256"},
                                           StrengthCase{4, "AES-256"}));

class PdfEncryptionSettingsTest : public pdftest::PdfLibraryTest {};

TEST_F(PdfEncryptionSettingsTest, UnknownStrengthIsRefusedAndTheFileStaysOpen)
{
    // 5 is the first value past the strengths 0 to 4 accepted above. Save then expects its own
    // call to answer 1, so the refusal must leave the document writable.
    EXPECT_EQ(f().DPLEncrypt(lib(), u"owner", u"user", 5, f().DPLEncodePermissions(lib(), 1, 1, 1, 1, 1, 1, 1, 1)), 0);
    const auto path = Save("plain.pdf");
    // The run of spaces is pdfinfo's column padding and has to match exactly.
    EXPECT_THAT(RunCommand("pdfinfo " + Quote(path)).output, HasSubstr("Encrypted:       no"));
}

}  // namespace
