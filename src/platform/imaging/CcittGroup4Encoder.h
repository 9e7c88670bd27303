#pragma once

// Two-dimensional fax coding of one-bit rows (CCITT group 4): each row is
// coded against the row above it, the first against an all-white row; the
// data end with the end-of-facsimile-block mark and are padded to a byte.

#include <cstdint>
#include <vector>

namespace platform {

// `rows` holds `height` rows of `rowBytes` bytes, the first pixel in the
// highest bit; a set bit is black.
std::vector<std::uint8_t> EncodeCcittGroup4(const std::vector<std::uint8_t>& rows, int width, int height,
                                            int rowBytes);

}  // namespace platform
