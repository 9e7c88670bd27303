#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Dark and light modules of an encoded symbol, row by row from the top.
// MaxiCode rows are offset by half a module on odd rows (hexagonal grid).
struct ModuleMatrix {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> modules;  // width * height, 1 = dark

    bool IsDark(int x, int y) const { return modules[static_cast<std::size_t>(y) * width + x] != 0; }
};

}  // namespace platform
