#pragma once
// The library measures in points, the page renderer in 300-dpi dots.
#include <cmath>
#include <cstdint>

inline constexpr double kPointsPerDot = 0.24;

// Points to dots: (trunc(300 x points) + 36) / 72.
inline int32_t PointsToDots(double points)
{
    return (static_cast<int32_t>(std::trunc(points * 300.0)) + 36) / 72;
}
