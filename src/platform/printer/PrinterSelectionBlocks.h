#pragma once

// The two blocks a printer selection is kept in: the device mode (the fixed
// part of a wide-character device mode, 220 bytes) and the device names (four
// 16-bit words: offsets in UTF-16 units of the driver, device and port names,
// and the default flag; then the three names, each with its terminator).

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::size_t kDevModeFixedBytes = 220;

struct PrinterSelectionBlocks {
    std::vector<std::uint8_t> devMode;
    std::vector<char16_t> devNames;
    bool operator==(const PrinterSelectionBlocks&) const = default;
};

// A default device mode for a printer of that name: its name, the version of
// the layout, its size, and portrait orientation with one copy.
std::vector<std::uint8_t> MakeDefaultDevMode(std::u16string_view printer);
// The first 220 bytes of the printer's own device mode, zero-filled; the
// driver's private bytes after them are not copied.
std::vector<std::uint8_t> BuildDevModeBlock(const std::vector<std::uint8_t>& printerDevMode);
std::vector<char16_t> BuildDevNamesBlock(std::u16string_view driver, std::u16string_view device,
                                         std::u16string_view port);

}  // namespace platform
