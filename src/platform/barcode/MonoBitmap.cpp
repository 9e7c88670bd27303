/*
 * Packs dark pixels into a buffer of one bit each and enlarges a module matrix into it, each dark
 * module becoming a filled rectangle.
 */
#include "platform/barcode/MonoBitmap.h"

#include <algorithm>

namespace platform {

// Members initialise in declaration order, so stride and height are ready when bits is sized; a
// width of 33 gives a stride of 8 bytes.
MonoBitmap::MonoBitmap(int w, int h)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      stride(((std::max(w, 0) + 31) / 32) * 4),
      bits(static_cast<std::size_t>(stride) * height, 0) {}

bool MonoBitmap::IsDark(int x, int y) const {
    // Pixel 10 of a row is in byte 1 under mask 0x20; x and y must lie inside the bitmap.
    return (bits[static_cast<std::size_t>(y) * stride + x / 8] & (0x80 >> (x % 8))) != 0;
}

void MonoBitmap::SetDark(int x, int y) {
    bits[static_cast<std::size_t>(y) * stride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

MonoBitmap RenderModuleMatrix(const ModuleMatrix& matrix, int moduleWidth, int moduleHeight,
                              int quietModules) {
    moduleWidth = std::max(moduleWidth, 1);
    moduleHeight = std::max(moduleHeight, 1);
    quietModules = std::max(quietModules, 0);
    MonoBitmap bitmap((matrix.width + 2 * quietModules) * moduleWidth,
                      (matrix.height + 2 * quietModules) * moduleHeight);
    for (int y = 0; y < matrix.height; ++y) {
        for (int x = 0; x < matrix.width; ++x) {
            // Light modules and the quiet margin need no drawing, since the bitmap starts all
            // zero.
            if (!matrix.IsDark(x, y)) continue;
            const int left = (x + quietModules) * moduleWidth;
            const int top = (y + quietModules) * moduleHeight;
            for (int py = top; py < top + moduleHeight; ++py)
                for (int px = left; px < left + moduleWidth; ++px) bitmap.SetDark(px, py);
        }
    }
    return bitmap;
}

}  // namespace platform
