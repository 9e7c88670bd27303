/*
 * Turns a circle's centre and radius into dots and then into the rectangle it covers on the page.
 * CalcBounds must run first, because NormalizeBounds tests and uses the dots it leaves behind.
 * When NormalizeBounds returns 1, displayRect keeps its former value.
 */
#include "model/CFormCircle.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/GeometryObjects.h"
#include "model/ObjectBounds.h"
#include "model/ScopedGrid.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {
constexpr int32_t kSmallestRadius = 5;  // dots
}

void CFormCircle::CalcBounds(CDravikDoc& doc)
{
    centreXDots = ResolveValueUnitDots(doc, centreX);
    centreYDots = ResolveValueUnitDots(doc, centreY);
    radiusDots = static_cast<int16_t>(ResolveValueUnitDots(doc, radius));
}

int CFormCircle::NormalizeBounds(CDravikDoc& doc, bool rebuilding)
{
    if (!rebuilding && doc.Working.Of<CFormCircle>() && !doc.Working.Of<CFormCircle>()->hasConditions) {
        // Limited to this block, so that the working circle's grid does not apply to this circle's
        // own bounds below.
        const ScopedGrid grid(doc, doc.Working.Of<CFormCircle>()->gridNumber);
        EnterCircleObject(doc, *doc.Working.Of<CFormCircle>(), -1, true);
    }
    if (radiusDots < kSmallestRadius)
        return 1;
    const ScopedGrid grid(doc, gridNumber);
    const int32_t cx = centreXDots + doc.GridOriginDotsX;
    const int32_t cy = centreYDots + doc.GridOriginDotsY;
    CRect display{cx - radiusDots, cy - radiusDots, cx + radiusDots, cy + radiusDots};
    if (IsOffPage(doc, display))
        return 1;
    if (!hasConditions)
        EnterCircleObject(doc, *this, -1, false);
    // The repeated squares lie around the repeated centres.
    const int32_t x = ResolveValueUnit(doc, centreX) - Length::FromDots(radiusDots).MilliDots();
    const int32_t y = ResolveValueUnit(doc, centreY) - Length::FromDots(radiusDots).MilliDots();
    WidenOverRepeats(doc, display, repeats, x, y, 2 * radiusDots, 2 * radiusDots);
    // Half the pen lies outside the radius. Widening comes after the repeats so that the outermost
    // ones get it too: centre 100, radius 20 and half 2 span 78 to 122 without repeats.
    const int32_t half = HalfPenWidth(width);
    display.InflateRect(half, half);
    displayRect = display;
    return 0;
}
