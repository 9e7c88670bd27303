/*
 * Pins the arithmetic of Length: rounding and truncating thousandths of a dot to whole dots, and
 * converting from inches and to and from points. Points are compared bit for bit, so a change in
 * the order of the operations can fail a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "units/Length.h"

namespace {

// Stricter than ==, which takes 0.0 and -0.0 as equal.
bool SameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Length, WholeDotsRoundHalvesAwayFromZeroOrDropTheFraction)
{
    struct Case {
        int64_t milliDots;
        int32_t rounded;
        int32_t truncated;
    };
    // -1500 tells the two apart on the negative side: rounded it is -2, truncated -1. The last
    // case lies just under the 32-bit limit.
    for (const Case c : {Case{0, 0, 0}, Case{499, 0, 0}, Case{500, 1, 0}, Case{1499, 1, 1}, Case{-499, 0, 0},
                         Case{-500, -1, 0}, Case{-1499, -1, -1}, Case{-1500, -2, -1}, Case{2'147'483'000, 2'147'483, 2'147'483}}) {
        const Length length = Length::FromMilliDots(c.milliDots);
        EXPECT_EQ(length.Dots(), c.rounded) << c.milliDots;
        EXPECT_EQ(length.WholeDots(), c.truncated) << c.milliDots;
    }
    EXPECT_EQ(Length::FromDots(-7).MilliDots(), -7000);
    // 300 dots an inch: 2 x 300 x 1000.
    EXPECT_EQ(Length::FromInches(2).MilliDots(), 600'000);
    EXPECT_EQ(Length::FromDots(3'000'000).WideMilliDots(), int64_t{3'000'000'000}) << "no 32-bit overflow";
}

TEST(Length, PointsOfDotsAndOfThousandthsAreTheDoublesTheRendererMultiplied)
{
    static_assert(Length::kPointsPerDot == 0.24);
    for (const int32_t dots : {0, 1, 3, 2550, -2999996, 2999983}) {
        EXPECT_TRUE(SameDouble(Length::FromDots(dots).Points(), dots * 0.24)) << dots;
        EXPECT_TRUE(SameDouble(Length::FromMilliDots(int64_t{dots} * 1000).Points(), dots * 0.24)) << dots;
    }
    for (const int64_t milliDots : {int64_t{1}, int64_t{1234567}, int64_t{-2999996001}}) {
        // Multiplied first and divided after; the other order may differ in the last bit.
        EXPECT_TRUE(SameDouble(Length::FromMilliDots(milliDots).Points(), milliDots * 0.24 / 1000)) << milliDots;
    }
}

TEST(Length, PointsBecomeTheRenderersWholeDots)
{
    // 0.12 gives 36 + 36 = 72, one dot; 0.1199 gives 35 + 36 = 71, none. -0.5 gives -150 + 36 =
    // -114, which divides to -1.
    struct Case {
        double points;
        int32_t dots;
    };
    // (trunc(300 x points) + 36) / 72: 72 points an inch, halves up, and
    // toward zero below it.
    for (const Case c : {Case{72.0, 300}, Case{0.12, 1}, Case{0.1199, 0}, Case{612.0, 2550}, Case{-0.12, 0},
                         Case{-0.5, -1}, Case{1.0 / 3.0, 1}}) {
        EXPECT_EQ(Length::FromPoints(c.points).Dots(), c.dots) << c.points;
        EXPECT_EQ(Length::FromPoints(c.points).MilliDots() % 1000, 0);
    }
}

} // namespace
