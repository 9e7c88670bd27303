#pragma once

// An entry of the document's kerning pair table: two character codes and
// the amount, in thousandths of the size, by which their spacing changes.

#include <cstdint>

struct KerningPair {
    uint16_t first = 0;
    uint16_t second = 0;
    int32_t amount = 0;
    bool operator==(const KerningPair&) const = default;
};
static_assert(sizeof(KerningPair) == 8);
