#pragma once

#include "platform/barcode/ModuleMatrix.h"

#include <cstdint>
#include <vector>

namespace platform {

// A 1-bit picture: rows from the top, each padded to whole 32-bit words as in a
// device-independent bitmap, most significant bit leftmost, bit set = dark.
struct MonoBitmap {
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes per row
    std::vector<std::uint8_t> bits;

    MonoBitmap() = default;
    MonoBitmap(int w, int h);

    bool IsDark(int x, int y) const;
    void SetDark(int x, int y);
};

// Each module becomes moduleWidth x moduleHeight pixels, with quietModules of
// light modules on every side.
MonoBitmap RenderModuleMatrix(const ModuleMatrix& matrix, int moduleWidth, int moduleHeight,
                              int quietModules = 0);

}  // namespace platform
