#pragma once

// How the design view's zoom is chosen: by a percentage, or to fit the
// page into the window.

#include <cstdint>

enum class ZoomMode : int32_t {
    Percentage = 2,
    FitToWindow = 3,
};
