#pragma once

// Whole 300-dpi dots of internal units, rounding half away from zero.
// TODO(view): the design view's other unit helpers join this header.

#include <cstdint>

inline int32_t MilliDotsToDots(int32_t v)
{
    const int64_t wide = v;
    return static_cast<int32_t>(wide >= 0 ? (wide + 500) / 1000 : (wide - 500) / 1000);
}
