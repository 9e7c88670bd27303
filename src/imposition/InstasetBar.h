#pragma once

// One Instaset bar of a card cutter: a way of feeding a sheet (feed width,
// right margin, cut size, columns). Kept in the bar lists of the program
// and written to the cutter's bar table.

#include <cstdint>

struct InstasetBar {
    static constexpr uint32_t kStandardBar = 0x20;
    static constexpr int kNameLength = 34;  // 33 characters and the terminator
    // The widest feed the dialog accepts: 13 in, in the unit of the widths.
    static constexpr int32_t kMaxFeedWidth = 3900000;

    char16_t name[kNameLength] = {};
    uint32_t type = 1;            // 1-4, with kStandardBar for a standard bar
    int32_t feedWidth = 0;        // internal units
    int32_t rightMargin = 0;
    int32_t cutSize = 0;
    uint32_t columns = 1;         // the count of columns, 1-3
    uint32_t longEdgeFeed = 0;    // 0 or 1
};
static_assert(sizeof(InstasetBar) == 92);
