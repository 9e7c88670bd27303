/*
 * Turns anchors by 180 degrees: a point's mirror image about a centre is the sum of the two
 * opposite edges minus the point.
 */
#include "model/HalfTurnPlacement.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "units/Length.h"

POINT HalfTurnAnchor(POINT anchor, const RECT& frameDots)
{
    return {Length::FromDots(frameDots.left + frameDots.right).MilliDots() - anchor.x,
            Length::FromDots(frameDots.top + frameDots.bottom).MilliDots() - anchor.y};
}

void PlaceObjectHalfTurn(CDravikDoc& doc, CFormText& text, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    // With edges 1000 and 5000, an anchor at 2000 moves to 4000; a second turn brings it back.
    const int32_t x = left + right - ResolveValueUnit(doc, text.x);
    const int32_t y = top + bottom - ResolveValueUnit(doc, text.y);
    text.x.flags = (text.x.flags & ~value_unit::kLiteral) | value_unit::kResolved;
    text.x.value = x;
    text.y.flags = (text.y.flags & ~value_unit::kLiteral) | value_unit::kResolved;
    text.y.value = y;
}
