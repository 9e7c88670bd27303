#pragma once

// One channel stop of the vertical format unit of line data. The table is
// empty or holds exactly 11 rows, for the channels of "23456789ABC" in order.

#include <cstdint>
#include <string_view>

struct vfuEntry {
    char16_t channel = 0;  // '2' to '9', 'A', 'B', 'C' (channels 10 to 12)
    int32_t line = 0;      // line of the stop, negated for "New Page"; 0: no line

    bool operator==(const vfuEntry&) const = default;
};
static_assert(sizeof(vfuEntry) == 8);

constexpr std::u16string_view kVfuChannels = u"23456789ABC";
