/*
 * Turns a box's measurements into dot rectangles. CalcBounds must run first: it sets objectRect,
 * which NormalizeBounds then tests, orders and, when the box is usable, widens over repeats and
 * border into displayRect. On a result of 1 or 2 displayRect keeps its old value.
 */
#include "model/CFormBox.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/GeometryObjects.h"
#include "model/ObjectBounds.h"
#include "model/ScopedGrid.h"
#include "core/MilliDotsToDots.h"

void CFormBox::CalcBounds(CDravikDoc& doc)
{
    const int32_t left = ResolveValueUnit(doc, x);
    const int32_t top = ResolveValueUnit(doc, y);
    // The sum is converted, not the width alone: left 10400 and width 10400 give one conversion of
    // 20800, so a box that starts where this one ends gets the same dot.
    objectRect = RECT{MilliDotsToDots(left), MilliDotsToDots(top),
                      MilliDotsToDots(left + ResolveValueUnit(doc, width)),
                      MilliDotsToDots(top + ResolveValueUnit(doc, height))};
}

int CFormBox::NormalizeBounds(CDravikDoc& doc, bool rebuilding)
{
    const bool flatWidth = DegenerateDots(objectRect.left, objectRect.right);
    const bool flatHeight = DegenerateDots(objectRect.top, objectRect.bottom);
    if (!rebuilding && doc.Working.Of<CFormBox>() && !doc.Working.Of<CFormBox>()->hasConditions) {
        const ScopedGrid grid(doc, doc.Working.Of<CFormBox>()->gridNumber);
        EnterBoxObject(doc, *doc.Working.Of<CFormBox>(), -1, true);
    }
    if (flatWidth && flatHeight)
        return 1;
    if (flatWidth || flatHeight)
        return 2;
    OrderCorners(objectRect);
    const ScopedGrid grid(doc, gridNumber);
    CRect display(objectRect);
    display.OffsetRect(doc.GridOriginDotsX, doc.GridOriginDotsY);
    if (IsOffPage(doc, display))
        return 1;
    if (!hasConditions)
        EnterBoxObject(doc, *this, -1, false);
    WidenOverRepeats(doc, display, repeats, ResolveValueUnit(doc, x), ResolveValueUnit(doc, y),
                     objectRect.right - objectRect.left, objectRect.bottom - objectRect.top);
    const int32_t half = HalfPenWidth(borderWidth);
    // Done after the widening, so that the outermost repetition has room for its border too.
    display.InflateRect(half, half);
    displayRect = display;
    return 0;
}
