/*
 * Places ups along one axis in whole units: a stored value of zero with two or more ups spreads
 * them evenly, otherwise the stored value fixes the pitch. Gap and start both follow from that
 * choice.
 */
#include "imposition/UpAxis.h"

int32_t UpGapOfStored(int32_t stored, int32_t up, int32_t bleed)
{
    // With an up of 1000 and a bleed of 50, a stored 900 is a pitch and gives -100, while 899
    // stays a gap.
    if (stored != 0 && up > 0 && stored >= up - 2 * bleed)
        return stored - up;
    return stored;
}

bool UpAxisSpread(const UpAxis& axis)
{
    return axis.storedGap == 0 && axis.count >= 2;
}

namespace {

int64_t UpAxisRoom(const UpAxis& axis)
{
    return int64_t{axis.sheet} - axis.marginStart - axis.marginEnd;
}

}  // namespace

int32_t UpAxisPitch(const UpAxis& axis)
{
    if (UpAxisSpread(axis))
        return static_cast<int32_t>(UpAxisRoom(axis) / axis.count);
    return axis.up + UpGapOfStored(axis.storedGap, axis.up, axis.bleed);
}

int32_t UpAxisGap(const UpAxis& axis)
{
    return UpAxisPitch(axis) - axis.up;
}

int64_t UpAxisStart(const UpAxis& axis, int index)
{
    // Multiplying before dividing keeps the remainder: a room of 1001 for three ups puts index 2
    // at 667, not at twice 333.
    if (UpAxisSpread(axis))
        return axis.marginStart + UpAxisRoom(axis) * index / axis.count;
    return axis.marginStart + int64_t{index} * UpAxisPitch(axis);
}
