/*
 * Works out the logo's rectangle in dots from its position, size and turn, and hands it on for the
 * page check.
 */
#include "model/CFormLogo.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/ObjectBounds.h"

namespace {
constexpr int32_t kLogoOutline = 2;  // dots around the logo
}

void CFormLogo::CalcBounds(CDravikDoc& doc)
{
    const int32_t x = ResolveValueUnitDots(doc, xPos);
    const int32_t y = ResolveValueUnitDots(doc, yPos);
    const int32_t w = logoWidth;
    const int32_t h = logoHeight;
    // The turn decides which corner the position marks: with x 500 and width 200, turn 1 spans 300
    // to 500, turn 0 spans 500 to 700.
    switch (turnToDo) {
    case 0:
    case 2: objectRect = RECT{x, y, x + w, y + h}; break;
    case 1: objectRect = RECT{x - w, y, x, y + h}; break;
    case 3: objectRect = RECT{x, y - h, x + w, y}; break;
    default: break;
    }
}

int CFormLogo::NormalizeBounds(CDravikDoc& doc)
{
    return NormalizeOutlinedBounds(doc, gridNumber, objectRect, displayRect, kLogoOutline);
}
