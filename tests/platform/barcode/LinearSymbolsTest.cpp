/*
 * Checks EncodeLinear in two ways: symbols that the decoder knows are drawn and read back, while
 * POSTNET and MSI are compared with bar patterns worked out by hand. A last table pins the error
 * code for each kind of faulty content. The round trip needs the ZXing decoder and is skipped
 * without it; the other tests run in any build.
 */
#include "platform/barcode/LinearSymbols.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The read and text columns differ where the printed line is not the data. Code 39 prints its
// asterisks but the reader drops them, Codabar's start and stop letters are printed but not read,
// and GS1-128 prints parentheses for the brackets. For EAN and UPC both columns include the check
// digit the encoder adds: 1234567 weighs 3 x 16 + 12 = 60, so the digit is 0.
TEST(LinearSymbols, BarsReadBackWithTheirHumanReadableText) {
#ifndef TORVANIS_HAVE_ZXING
    // The skip returns from the test, so the code below still has to compile without the decoder.
    GTEST_SKIP() << "no decoder to read the symbols back";
#endif
    const struct {
        LinearSymbology symbology;
        const char* content;
        const char* format;
        const char* read;
        const char* text;
    } cases[] = {
        {LinearSymbology::Code39, "CODE 39-TEXT", "Code39", "CODE 39-TEXT", "*CODE 39-TEXT*"},
        {LinearSymbology::Logmars, "LOGMARS 1", "Code39", "LOGMARS 1", "LOGMARS 1"},
        {LinearSymbology::Code128, "Hello 128 0123456789", "Code128", "Hello 128 0123456789", "Hello 128 0123456789"},
        {LinearSymbology::Code128B, "12345678", "Code128", "12345678", "12345678"},
        {LinearSymbology::Ean8, "1234567", "EAN-8", "12345670", "12345670"},
        {LinearSymbology::Ean13, "501234567890", "EAN-13", "5012345678900", "5012345678900"},
        {LinearSymbology::UpcA, "01234567890", "UPC-A", "012345678905", "012345678905"},
        {LinearSymbology::UpcE, "0123456", "UPC-E", "01234565", "01234565"},
        {LinearSymbology::Interleaved2of5, "1234567890", "ITF", "1234567890", "1234567890"},
        {LinearSymbology::Codabar, "A40156B", "Codabar", "40156", "A40156B"},
        {LinearSymbology::Gs1_128, "[01]09501101530003", "Code128", "0109501101530003", "(01)09501101530003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto result = EncodeLinear(c.symbology, c.content);
        ASSERT_TRUE(result) << result.detail;
        EXPECT_EQ(result.symbol->text, c.text);
        EXPECT_EQ(testing_barcode::ReadSymbol(testing_barcode::DrawLinear(*result.symbol), c.format), c.read);
    }
}

// The digits 1 to 5 sum to 15, so the check digit is 5, which brings the sum to 20.
TEST(LinearSymbols, PostnetMarksTallBarsWithFrameAndCheckDigit) {
    const auto result = EncodeLinear(LinearSymbology::Postnet, "12345");
    ASSERT_TRUE(result) << result.detail;
    std::string tall;
    for (const bool t : result.symbol->tall) tall += t ? '1' : '0';
    // frame, 1 2 3 4 5, check digit 5, frame
    EXPECT_EQ(tall, "1" "00011" "00101" "00110" "01001" "01010" "01010" "1");
    // Widths alternate bar and space and end on a bar: 32 bars have 31 gaps, 63 widths in all.
    EXPECT_EQ(result.symbol->widths.size(), 2 * tall.size() - 1);
}

// A 0 bit is a narrow bar and a wide space (1, 2), a 1 bit the reverse (2, 1). The start is 2, 1
// and the stop 1, 2, 1; no check digit is added to the 5.
TEST(LinearSymbols, MsiDigitsAreWideAndNarrowBars) {
    const auto result = EncodeLinear(LinearSymbology::Msi, "5");
    ASSERT_TRUE(result) << result.detail;
    // start, 0101, stop
    EXPECT_EQ(result.symbol->widths, (std::vector<int>{2, 1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 1}));
}

// InvalidCheck is kept for content that is complete but ends in the wrong digit: 501234567890
// takes check digit 0, and the row gives 1. A wrong length, a foreign character or missing Codabar
// start and stop letters are InvalidData.
TEST(LinearSymbols, InvalidContentGivesAnErrorResult) {
    const struct {
        LinearSymbology symbology;
        const char* content;
        BarcodeError error;
    } cases[] = {
        {LinearSymbology::Code128, "", BarcodeError::InvalidData},
        {LinearSymbology::Ean13, "12345", BarcodeError::InvalidData},
        {LinearSymbology::Ean8, "123456789012", BarcodeError::InvalidData},
        {LinearSymbology::Ean13, "5012345678901", BarcodeError::InvalidCheck},
        {LinearSymbology::UpcA, "0123456789A", BarcodeError::InvalidData},
        {LinearSymbology::Interleaved2of5, "12AB", BarcodeError::InvalidData},
        {LinearSymbology::Codabar, "40156", BarcodeError::InvalidData},
        {LinearSymbology::Postnet, "1234X", BarcodeError::InvalidData},
        {LinearSymbology::Msi, "12.5", BarcodeError::InvalidData},
        {LinearSymbology::Gs1_128, "0109501101530003", BarcodeError::InvalidData},
        // Lower case would read back as upper case.
        {LinearSymbology::Code39, "Abc", BarcodeError::InvalidData},
        {LinearSymbology::Logmars, "log", BarcodeError::InvalidData},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const auto result = EncodeLinear(c.symbology, c.content);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.error, c.error) << result.detail;
    }
}

}  // namespace
