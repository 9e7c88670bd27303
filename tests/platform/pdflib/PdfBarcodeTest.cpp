// Barcodes drawn by the library, read back by an independent decoder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PdfTestSupport.h"

namespace {

using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

class PdfBarcodeTest : public pdftest::PdfLibraryTest {
protected:
    void SetUp() override
    {
        PdfLibraryTest::SetUp();
        f().DPLSetOrigin(lib(), 1);
        f().DPLSetPageDimensions(lib(), 300, 200);
    }

    // What zbarimg reads from the page rendered at 300 dpi.
    std::string Decoded()
    {
        const auto path = Save("barcode.pdf");
        EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
        const auto picture = Scratch("barcode");
        EXPECT_EQ(RunCommand("pdftoppm -r 300 -gray -singlefile " + Quote(path) + " " + Quote(picture)).status, 0);
        return RunCommand("zbarimg --quiet " + Quote(picture.string() + ".pgm")).output;
    }
};

struct LinearCase {
    const char* label;
    int32_t symbology;
    const char16_t* text;
    const char* decoded;
};

class PdfLinearBarcodeTest : public PdfBarcodeTest, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(PdfLinearBarcodeTest, DecodesToTheTextGiven)
{
    const LinearCase& c = GetParam();
    f().DPLSetLineColor(lib(), 0, 0, 0);
    ASSERT_EQ(f().DPLDrawBarcode(lib(), c.text, c.symbology, 30, 30, 220, 60), 1);
    EXPECT_THAT(Decoded(), HasSubstr(c.decoded));
}

INSTANTIATE_TEST_SUITE_P(Symbologies, PdfLinearBarcodeTest,
                         ::testing::Values(LinearCase{"Code39", 1, u"TORVANIS", "CODE-39:TORVANIS"},
                                           LinearCase{"Upc", 2, u"0012345678905", "EAN-13:0012345678905"},
                                           LinearCase{"Code128", 3, u"Card 0042", "CODE-128:Card 0042"},
                                           LinearCase{"Interleaved2of5", 5, u"12345670", "I2/5:12345670"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PdfBarcodeTest, TurnedBarcodeStillDecodes)
{
    ASSERT_EQ(f().DPLDrawBarcode(lib(), u"TURNED/RC", 3, 150, 10, 150, 50), 1);
    EXPECT_THAT(Decoded(), HasSubstr("CODE-128:TURNED"));
}

TEST_F(PdfBarcodeTest, QRCodeDecodesInEveryTurn)
{
    for (int turn = 0; turn < 4; ++turn) {
        f().DPLSetFillColor(lib(), 0, 0, 0);
        ASSERT_EQ(f().DPLDrawQRCode(lib(), 20 + turn * 70, 60, 60, u"Hello QR", 0, turn), 1);
    }
    const std::string decoded = Decoded();
    size_t found = 0;
    for (size_t at = decoded.find("QR-Code:Hello QR"); at != std::string::npos;
         at = decoded.find("QR-Code:Hello QR", at + 1))
        ++found;
    EXPECT_EQ(found, 4u) << decoded;
}

TEST_F(PdfBarcodeTest, MatrixSymbolsAreDrawn)
{
    EXPECT_EQ(f().DPLDrawDataMatrixSymbol(lib(), u"Data Matrix", 0, 3, 20, 20, 3), 1);
    EXPECT_EQ(f().DPLDrawPDF417Symbol(lib(), u"PDF417 text", 0, 20, 100), 1);
    EXPECT_EQ(f().DPLDrawPDF417SymbolEx(lib(), u"PDF417 text", 1, 3, 0, 2, 150, 20, 2.0, 4.0), 1);
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(Save("matrix.pdf"))).status, 0);
}

TEST_F(PdfBarcodeTest, ContentTheSymbologyRefusesDrawsNothing)
{
    EXPECT_EQ(f().DPLDrawBarcode(lib(), u"ABC", 2, 10, 10, 100, 40), 0);   // letters in a UPC
    EXPECT_EQ(f().DPLDrawBarcode(lib(), u"123", 9, 10, 10, 100, 40), 0);   // no such symbology
    EXPECT_EQ(f().DPLDrawBarcode(lib(), u"123", 1, 10, 10, 0, 40), 0);     // no room
    EXPECT_EQ(f().DPLDrawQRCode(lib(), 10, 10, 0, u"text", 0, 0), 0);
    EXPECT_EQ(f().DPLDrawDataMatrixSymbol(lib(), u"text", 0, 0, 10, 10, 0), 0);
}

}  // namespace
