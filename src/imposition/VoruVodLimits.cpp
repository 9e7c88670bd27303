/*
 * Picks the cutter's size ranges by model and applies two rules to typed values, keeping no state
 * between calls.
 */
#include "imposition/VoruVodLimits.h"

#include <utility>

VoruVodSizeLimits GetVoruVodSizeLimits(int model, bool swap, bool extended)
{
    VoruVodSizeLimits limits;
    if (model == 4) {
        limits = {1050000, 4381889, 600000, 5700000};
    } else {
        limits = {649606, 4381889, 531496, extended ? 18897637 : 8031496};
    }
    if (swap) {
        // The pairs trade places bound by bound: for model 0, a1 becomes 531496 and c1 649606.
        std::swap(limits.a1, limits.c1);
        std::swap(limits.a2, limits.c2);
    }
    return limits;
}

int ToggleFeedCode(uint32_t& feedCode)
{
    if (feedCode == 1 || feedCode == 2) {
        feedCode = 3 - feedCode;
        return 0;
    }
    return static_cast<int>(feedCode) - 2;
}

bool ClampVoruVodCounts(uint32_t orientationBits, int32_t& rows, int32_t& columns)
{
    const bool odd = (orientationBits & 1) != 0;
    const int32_t rowLimit = odd ? 12 : 3;
    const int32_t columnLimit = odd ? 3 : 12;
    // Rows go first, so 13 rows by 4 columns with bit 0 set takes two calls to reach 12 by 3.
    if (rows > rowLimit) {
        rows = rowLimit;
        return true;
    }
    if (columns > columnLimit) {
        columns = columnLimit;
        return true;
    }
    return false;
}
