#pragma once

// A length on the design, held in internal units (thousandths of a dot at
// 300 dpi). Every factor between dots, internal units, points and inches is
// defined here once; a place where one unit becomes another goes through it.
// Stored records keep their plain integers: the type lives at the change.

#include <cmath>
#include <cstdint>

class Length {
public:
    static constexpr int32_t kMilliDotsPerDot = 1000;
    static constexpr int32_t kDotsPerInch = 300;
    static constexpr int32_t kMilliDotsPerInch = kDotsPerInch * kMilliDotsPerDot;
    static constexpr int32_t kPointsPerInch = 72;
    // 0.24, the same double as the literal.
    static constexpr double kPointsPerDot = static_cast<double>(kPointsPerInch) / kDotsPerInch;

    constexpr Length() = default;

    static constexpr Length FromMilliDots(int64_t milliDots) { return Length(milliDots); }
    static constexpr Length FromDots(int64_t dots) { return Length(dots * kMilliDotsPerDot); }
    static constexpr Length FromInches(int64_t inches) { return Length(inches * kMilliDotsPerInch); }
    // The page renderer's whole dots of a length in points:
    // (trunc(300 x points) + 36) / 72.
    static Length FromPoints(double points)
    {
        const int64_t scaled = static_cast<int64_t>(std::trunc(points * kDotsPerInch));
        return FromDots((scaled + kPointsPerInch / 2) / kPointsPerInch);
    }

    // In the 32 bits the records hold.
    constexpr int32_t MilliDots() const { return static_cast<int32_t>(milliDots_); }
    constexpr int64_t WideMilliDots() const { return milliDots_; }
    // Whole dots, halves away from zero.
    constexpr int32_t Dots() const
    {
        const int64_t half = kMilliDotsPerDot / 2;
        return static_cast<int32_t>(milliDots_ >= 0 ? (milliDots_ + half) / kMilliDotsPerDot
                                                    : (milliDots_ - half) / kMilliDotsPerDot);
    }
    // Whole dots, the fraction dropped (toward zero).
    constexpr int32_t WholeDots() const { return static_cast<int32_t>(milliDots_ / kMilliDotsPerDot); }
    // A whole number of dots is multiplied as dots, so that its points are
    // the same double whether it came as dots or internal units.
    constexpr double Points() const
    {
        if (milliDots_ % kMilliDotsPerDot == 0)
            return static_cast<double>(milliDots_ / kMilliDotsPerDot) * kPointsPerDot;
        return static_cast<double>(milliDots_) * kPointsPerDot / kMilliDotsPerDot;
    }

    constexpr bool operator==(const Length&) const = default;

private:
    constexpr explicit Length(int64_t milliDots) : milliDots_(milliDots) {}

    int64_t milliDots_ = 0;
};
