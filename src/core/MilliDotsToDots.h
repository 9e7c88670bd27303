#pragma once

// Whole 300-dpi dots of internal units, and the other integer roundings of
// the design view.

#include <cstdint>

#include "units/Length.h"

// Rounds half away from zero.
inline int32_t MilliDotsToDots(int32_t v)
{
    return Length::FromMilliDots(v).Dots();
}

// k / sqrt 2 in integers: (k x 10000 / 1414 + 5) / 10.
inline int32_t RoundDivSqrt2(int32_t k)
{
    return static_cast<int32_t>((int64_t{k} * 10000 / 1414 + 5) / 10);
}
