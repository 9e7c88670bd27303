#pragma once

#include <cstdint>
#include <cstring>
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

// Eight modules, one byte each (0 light), as the low eight bits, the first
// module lowest.
inline std::uint64_t PackedModules(const std::uint8_t* eight)
{
    std::uint64_t bytes;
    std::memcpy(&bytes, eight, sizeof bytes);
    // Any set bit of a byte to its lowest bit, then each byte's lowest bit
    // multiplied to its place in the top byte.
    bytes |= bytes >> 4;
    bytes |= bytes >> 2;
    bytes |= bytes >> 1;
    bytes &= 0x0101010101010101ull;
    return (bytes * 0x0102040810204080ull) >> 56;
}

// The low eight bits as eight modules, one byte each (1 dark).
inline void UnpackModules(std::uint64_t bits, std::uint8_t* eight)
{
    // The byte in every place, each place keeping its own bit, then that bit
    // carried to the top of its byte and down to the lowest.
    std::uint64_t bytes = ((bits & 0xff) * 0x0101010101010101ull) & 0x8040201008040201ull;
    bytes = ((bytes + 0x7f7f7f7f7f7f7f7full) >> 7) & 0x0101010101010101ull;
    std::memcpy(eight, &bytes, sizeof bytes);
}

}  // namespace platform
