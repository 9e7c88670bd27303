/*
 * Turns a stored multiple-up gap into the pitch a dialog shows.
 */
#include "job/MultiUpJobValues.h"

#include <algorithm>

int32_t DialogPitchOfStoredGap(int32_t stored, int32_t virtualSize)
{
    // With a size of 1000000, a stored 100000 is below 925000 and gives 1100000; a stored 900000
    // is not below 775000 and comes back unchanged.
    if (stored < virtualSize - std::max(stored / 4, 75000))
        return stored + virtualSize;
    return stored;
}
