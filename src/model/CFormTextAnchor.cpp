/*
 * Sets the text's position from a rectangle: the rotation picks which corner is the anchor, and
 * both coordinates are stored as resolved milli-dots with the literal flag cleared.
 */
#include "model/CFormText.h"
#include "units/Length.h"

void CFormText::SetAnchorFromRect(POINT first, POINT second)
{
    POINT anchor = first;
    switch (rotation) {
    case 1: anchor = {second.x, first.y}; break;
    case 2: anchor = second; break;
    case 3: anchor = {first.x, second.y}; break;
    default: break;
    }
    const auto store = [](value_unit& value, int32_t dots) {
        value.flags = (value.flags & ~value_unit::kLiteral) | value_unit::kResolved;
        value.value = Length::FromDots(dots).MilliDots();
    };
    store(x, anchor.x);
    store(y, anchor.y);
}
