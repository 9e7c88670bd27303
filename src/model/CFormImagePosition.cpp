/*
 * Stores a corner given in dots as resolved milli-dot positions; which is 1 for x, 2 for y, 3 for
 * both.
 */
#include "model/CFormImage.h"
#include "units/Length.h"

// The image keeps one pair of positions, whatever its turn.
void CFormImage::SetPositionFromRect(POINT corner, int which)
{
    const auto store = [this](value_unit& value, value_unit& frame, int32_t dots) {
        const int32_t moved = value.IsResolved() ? Length::FromDots(dots).MilliDots() - value.value : 0;
        value.flags = (value.flags & ~value_unit::kLiteral) | value_unit::kResolved;
        value.value = Length::FromDots(dots).MilliDots();
        // An untied frame moves along by the same distance, which is 0 if the old position was
        // unresolved.
        if ((frameWidth != 0 || frameHeight != 0) && !imageBlock.IsTied() && frame.IsResolved())
            frame.value += moved;
    };
    if (which & 1)
        store(xPos, frameX, corner.x);
    if (which & 2)
        store(yPos, frameY, corner.y);
}
