#pragma once
// The library measures in points, the page renderer in 300-dpi dots.
#include <cstdint>

#include "units/Length.h"

inline constexpr double kPointsPerDot = Length::kPointsPerDot;

inline int32_t PointsToDots(double points) { return Length::FromPoints(points).Dots(); }
