#pragma once

// The optional block that image and logo records carry whole when present:
// written and read as 164 raw bytes after the record's fixed part.

#include <array>
#include <cstdint>

struct object_extension_block {
    std::array<uint8_t, 164> bytes{};
    bool operator==(const object_extension_block&) const = default;
};
static_assert(sizeof(object_extension_block) == 164);
