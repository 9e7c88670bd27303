/*
 * Turns the graph's four stored measurements into objectRect in dots; right and bottom are summed
 * in milli-dots before converting, so rounding happens once per edge.
 */
#include "model/CFormDDGraph.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"

void CFormDDGraph::CalcBounds(CDravikDoc& doc)
{
    const int32_t x = ResolveValueUnit(doc, graphValue3);
    const int32_t y = ResolveValueUnit(doc, graphValue4);
    const int32_t w = ResolveValueUnit(doc, graphValue1);
    const int32_t h = ResolveValueUnit(doc, graphValue2);
    objectRect = RECT{MilliDotsToDots(x), MilliDotsToDots(y), MilliDotsToDots(x + w), MilliDotsToDots(y + h)};
}
