#pragma once

// The most pixels a page of a PDF file is rendered to: the 1 GB of 24-bit
// pixels a raster of the program may hold. A page past it (a damaged or
// hostile page size) is refused before anything is drawn.

#include <cmath>
#include <cstdint>

namespace platform {

inline constexpr double kMostPagePicturePixels = static_cast<double>((std::int64_t{1} << 30) / 3);

// False for a size past the limit, and for one that is not a number.
inline bool PagePictureFits(double width, double height)
{
    const double pixels = width * height;
    return std::isfinite(pixels) && pixels <= kMostPagePicturePixels;
}

}  // namespace platform
