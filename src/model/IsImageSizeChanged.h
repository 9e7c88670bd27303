#pragma once

// Whether an image's stored size in dots still matches its picture.

#include <cstdint>

class CImageSuper;

// False without a holder. With a resolution r above 0 the picture's size at
// 300 dots per inch, (pixels x 300 + r / 2) / r, is compared; with 0 the
// pixel size itself.
bool IsImageSizeChanged(const CImageSuper* holder, int32_t width, int32_t height, int32_t resolution);
