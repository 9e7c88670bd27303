// The text of numbers in content streams: fixed notation, decimals rounded
// half to even from the double's exact value, trailing zeros dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "PdfTestSupport.h"

namespace {

using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

struct NumberTextCase {
    int precision;
    double x1, y1, x2, y2;
    const char* operators;
};

class PdfNumberTextTest : public pdftest::PdfLibraryTest,
                          public ::testing::WithParamInterface<NumberTextCase> {};

TEST_P(PdfNumberTextTest, LineOperandsKeepTheirText)
{
    const NumberTextCase& c = GetParam();
    f().DPLSetOrigin(lib(), 0);
    f().DPLSetPageDimensions(lib(), 300, 200);
    f().DPLSetPrecision(lib(), c.precision);
    ASSERT_EQ(f().DPLDrawLine(lib(), c.x1, c.y1, c.x2, c.y2), 1);
    const std::string objects = SavedUncompressed("numbers.pdf");
    ASSERT_FALSE(objects.empty());
    EXPECT_THAT(objects, HasSubstr(c.operators));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfNumberTextTest,
    ::testing::Values(
        // Exact ties go to the even digit; what rounds to zero is "0", never "-0".
        NumberTextCase{2, 0.125, 10.375, -0.004, 1e-9, "0.12 10.38 m\n0 0 l S"},
        NumberTextCase{4, 1.5, 100.33333333, 250.00004, -0.1, "1.5 100.3333 m\n250 -0.1 l S"},
        // 0.0000005 is a little under its decimal; the last is beyond the small numbers.
        NumberTextCase{6, -3.2500005, 12345.6789012, 0.0000005, 2000000000.5,
                       "-3.250001 12345.678901 m\n0 2000000000.5 l S"},
        NumberTextCase{0, 2.5, 3.5, -0.5, 7.25, "2 4 m\n0 7 l S"},
        // Digits alone, whatever the precision; a negative zero is "0".
        NumberTextCase{3, 0, 1, 9, -0.0, "0 1 m\n9 0 l S"},
        NumberTextCase{3, 8.99999, 10, -1, 0.9999, "9 10 m\n-1 1 l S"},
        NumberTextCase{10, 0.1, 1.0 / 3, -1e-11, 123456.0000000001,
                       "0.1 0.3333333333 m\n0 123456.0000000001 l S"},
        NumberTextCase{3, 1000000000.25, -72, 0.0625, -1073741823.9999, "1000000000.25 -72 m\n0.062 -1073741824 l S"}));

// A page's numbers are written when its text is completed: each with the
// precision of its own call, in its place about a symbol being encoded.
class PdfPageNumbersTest : public pdftest::PdfLibraryTest {};

TEST_F(PdfPageNumbersTest, NumbersKeepTheirPlaceAndPrecisionAboutASymbol)
{
    f().DPLSetOrigin(lib(), 0);
    f().DPLSetPageDimensions(lib(), 300, 200);
    f().DPLSetPrecision(lib(), 2);
    ASSERT_EQ(f().DPLDrawLine(lib(), 1.23456, 2, 3, 4), 1);
    ASSERT_EQ(f().DPLDrawQRCode(lib(), 50, 150, 40, u"mailto:card.holder17@example.com", 0, 0), 1);
    f().DPLSetPrecision(lib(), 4);
    ASSERT_EQ(f().DPLDrawLine(lib(), 5.55555555, 6, 7, 8), 1);
    const std::string objects = SavedUncompressed("symbol.pdf");
    ASSERT_FALSE(objects.empty());
    const size_t first = objects.find("1.23 2 m\n3 4 l S");
    const size_t symbol = objects.find("EI\nQ");
    const size_t second = objects.find("5.5556 6 m\n7 8 l S");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(symbol, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, symbol);
    EXPECT_LT(symbol, second);
}

}  // namespace
