#pragma once

// Device coordinates are whole units: a computed position is rounded half
// away from zero.

#include <cmath>

namespace platform {

inline int RoundToInt(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace platform
