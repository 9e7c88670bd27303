// The shorter operators a page's content takes where they draw the same: an
// upright rectangle clipped to or filled as `re`, an upright text placed with
// `Td`; everything else as it was drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "PdfTestSupport.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using pdftest::Quote;
using pdftest::RunCommand;

// Both strings are searched for in the whole uncompressed file. Line breaks inside written hold
// its operators to consecutive lines; notWritten starts with a space and ends with a line break so
// that it matches an operator after its operands, not letters inside a word.
struct ShortOperatorCase {
    const char* name;
    std::function<void(const platform::PdfFunctions&, int32_t)> draw;
    const char* written;
    const char* notWritten;
};

class PdfShortOperatorsTest : public pdftest::PdfLibraryTest,
                              public ::testing::WithParamInterface<ShortOperatorCase> {};

TEST_P(PdfShortOperatorsTest, WritesTheShortestOperatorsThatDrawTheSame)
{
    const ShortOperatorCase& c = GetParam();
    // Set before drawing because the expected numbers depend on it: with the origin at the top and
    // a height of 200, a y of 20 is written as 180.
    f().DPLSetOrigin(lib(), 1);
    f().DPLSetPageDimensions(lib(), 300, 200);
    f().DPLSetPrecision(lib(), 2);
    c.draw(f(), lib());
    const std::string objects = SavedUncompressed("short.pdf");
    // The string is empty when qpdf fails; the test stops here because the Not check below would
    // pass on it.
    ASSERT_FALSE(objects.empty());
    EXPECT_THAT(objects, HasSubstr(c.written));
    EXPECT_THAT(objects, Not(HasSubstr(c.notWritten)));
}

// Leaves the path open and unpainted, so each case decides whether to close it and what to use it
// for.
void Outline(const platform::PdfFunctions& f, int32_t lib, std::initializer_list<std::pair<double, double>> points)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first)
            f.DPLStartPath(lib, x, y);
        else
            f.DPLAddLineToPath(lib, x, y);
        first = false;
    }
}

std::string CaseName(const ::testing::TestParamInfo<ShortOperatorCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfShortOperatorsTest,
    ::testing::Values(
        // Top-left origin: the page is 200 high.
        ShortOperatorCase{"ClipClosedClockwise",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              // y 20 and 70 become 180 and 130, so the lower left corner is 10
                              // 130, the width 110 - 10 = 100 and the height 180 - 130 = 50.
                              Outline(f, lib, {{10, 20}, {110, 20}, {110, 70}, {10, 70}});
                              f.DPLClosePath(lib);
                              f.DPLSetClippingPath(lib);
                          },
                          "10 130 100 50 re\nW n", " m\n"},
        ShortOperatorCase{"ClipUpFirstBackToItsStart",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              // The fifth point repeats the first, which closes the outline
                              // without DPLClosePath. It starts at the lower right corner, yet
                              // must give the same operands as the case before.
                              Outline(f, lib, {{110, 70}, {110, 20}, {10, 20}, {10, 70}, {110, 70}});
                              f.DPLSetClippingPath(lib);
                          },
                          "10 130 100 50 re\nW n", " l\n"},
        // Corners as the precision writes them, the size their difference.
        ShortOperatorCase{"FillOfFractionalCorners",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              // 0.125 is written as 0.12 and 10.375 as 10.38, so the width is
                              // 10.26, not the 10.25 of the unrounded corners. The lower y, 200 -
                              // 199.996 = 0.004, becomes 0, which makes the height 100.
                              Outline(f, lib, {{0.125, 100}, {10.375, 100}, {10.375, 199.996}, {0.125, 199.996}});
                              f.DPLClosePath(lib);
                              f.DPLDrawPath(lib, 1);
                          },
                          "0.12 0 10.26 100 re\nf", " m\n"},
        // A stroke's dashes start where the path does.
        ShortOperatorCase{"StrokedRectangleKeepsItsPath",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              Outline(f, lib, {{10, 20}, {110, 20}, {110, 70}, {10, 70}});
                              f.DPLClosePath(lib);
                              f.DPLDrawPath(lib, 0);
                          },
                          "10 180 m\n110 180 l\n110 130 l\n10 130 l\nh\nS", " re\n"},
        ShortOperatorCase{"SlantedOutlineKeepsItsPath",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              // The second corner is written at 175 against 180 for the first, so
                              // the top edge slants and re cannot describe it.
                              Outline(f, lib, {{10, 20}, {110, 25}, {110, 70}, {10, 70}});
                              f.DPLClosePath(lib);
                              f.DPLSetClippingPath(lib);
                          },
                          "10 180 m\n110 175 l\n110 130 l\n10 130 l\nh\nW n", " re\n"},
        ShortOperatorCase{"RectangleWithACurveKeepsItsPath",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              Outline(f, lib, {{10, 20}, {110, 20}, {110, 70}});
                              // All the curve's points lie at y 70, so it runs along the straight
                              // bottom edge, and still it stays a curve.
                              f.DPLAddCurveToPath(lib, 80, 70, 40, 70, 10, 70);
                              f.DPLClosePath(lib);
                              f.DPLSetClippingPath(lib);
                          },
                          "110 130 l\n80 130 40 130 10 130 c\nh\nW n", " re\n"},
        ShortOperatorCase{"UprightTextMovedOnly",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              f.DPLSelectFont(lib, f.DPLAddStandardFont(lib, 4));
                              f.DPLSetTextSize(lib, 10);
                              f.DPLDrawText(lib, 20, 50, u"Hi");
                          },
                          " 10 Tf\n20 150 Td\n(Hi) Tj", " Tm\n"},
        ShortOperatorCase{"TurnedTextKeepsItsMatrix",
                          [](const platform::PdfFunctions& f, int32_t lib) {
                              f.DPLSelectFont(lib, f.DPLAddStandardFont(lib, 4));
                              f.DPLSetTextSize(lib, 10);
                              // At 90 degrees the cosine is 0 and the sine 1, which gives 0 1 -1
                              // 0; Td can only move, so Tm is needed to turn.
                              f.DPLDrawRotatedText(lib, u"Hi", 90, 20, 50);
                          },
                          "0 1 -1 0 20 150 Tm\n(Hi) Tj", " Td\n"}),
    CaseName);

}  // namespace
