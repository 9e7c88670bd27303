/*
 * Closes an open path whose last point lies less than 4 dots from its first, dropping that last
 * point, and reports whether it did.
 */
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormPath.h"
#include "model/DrawingGeometry.h"

bool CFormPath::CloseIfEndsMeet(CDravikDoc& doc)
{
    if (closed || points.size() < 2)
        return false;
    const auto dots = [&](const path_point& p) {
        return POINT{ResolveValueUnitDots(doc, p.x), ResolveValueUnitDots(doc, p.y)};
    };
    if (PointDistanceReal(dots(points.front()), dots(points.back())) >= 4.0)
        return false;
    closed = 1;
    points.pop_back();
    return true;
}
