/*
 * Builds a path given in dots as PDF path segments and then either fills or strokes it, one pass
 * per call. DrawPathShape sets the pen first when stroking, walks the points in order and leaves
 * the corners to AddPathCorner, which adds a plain line or a line and a curve. The curve comes
 * from CornerOfPath, which looks at the points before and after the corner. The fill colour is
 * chosen last, just before the finished path is painted.
 */
#include <algorithm>

#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "units/Length.h"

namespace {


double PathPoints(int32_t dots) { return Length::FromDots(dots).Points(); }

const PathPoint& PathPointAt(const PathGeometry& path, size_t index)
{
    // Wraps round the list, so the point before index 0 is the last one: with 5 points, 0 + 5 - 1
    // gives 4. The path must not be empty.
    return path.points[index % path.points.size()];
}

RoundedCorner CornerOfPath(const PathGeometry& path, size_t index)
{
    const size_t n = path.points.size();
    const PathPoint& corner = path.points[index];
    const DotPoint previous = PathPointAt(path, index + n - 1).at;
    const DotPoint next = PathPointAt(path, index + 1).at;
    const double shorter = std::min(PointDistanceAsDouble(corner.at.x, corner.at.y, previous.x, previous.y),
                                    PointDistanceAsDouble(corner.at.x, corner.at.y, next.x, next.y));
    return RoundPathCorner(corner.at, previous, next, PathCornerSize(corner.cornerKind, corner.cornerSize, shorter));
}

}  // namespace

void CPDFGenerator::AddPathCorner(const PathGeometry& path, size_t index)
{
    const PathPoint& point = path.points[index];
    if (!point.rounded) {
        pdf_.DPLAddLineToPath(PathPoints(point.at.x), PathPoints(point.at.y));
        return;
    }
    const RoundedCorner c = CornerOfPath(path, index);
    // The line stops where the curve begins, and the curve leaves the current point at c.out, from
    // where the next segment runs on.
    pdf_.DPLAddLineToPath(PathPoints(c.in.x), PathPoints(c.in.y));
    pdf_.DPLAddCurveToPath(PathPoints(c.control1.x), PathPoints(c.control1.y), PathPoints(c.control2.x),
                           PathPoints(c.control2.y), PathPoints(c.out.x), PathPoints(c.out.y));
}

int CPDFGenerator::DrawPathShape(const PathGeometry& path, const ShapeLook& look, const area_fill& shade,
                                 bool fillPass, bool tinted)
{
    const size_t n = path.points.size();
    if (n == 0)
        return -1;
    bool stroked = false;
    if (fillPass) {
        ClearLineWidth();
    } else {
        stroked = look.width > 0 && SetupShapeStroke(look, tinted);
        if (stroked)
            pdf_.DPLSetLineCap(PathCapStyle(path.startCap));
    }

    // A closed path whose first corner is rounded starts where that corner
    // leaves for the second point.
    DotPoint start = path.points[0].at;
    const DotPoint last = path.points[n - 1].at;
    // If the last point lies on the first, the side between them has no length, so the path starts
    // at the point itself.
    const bool roundedStart = path.closed && n > 2 && path.points[0].rounded &&
                              PointDistanceAsDouble(last.x, last.y, start.x, start.y) > 0;
    if (roundedStart)
        start = CornerOfPath(path, 0).out;
    pdf_.DPLStartPath(PathPoints(start.x), PathPoints(start.y));
    for (size_t i = 1; i < n; ++i) {
        if (i + 1 == n && stroked)
            pdf_.DPLSetLineCap(PathCapStyle(path.endCap));
        // The last point of an open path has no following side to round into, so it gets a plain
        // line even when marked as rounded.
        const bool corner = i + 1 < n || path.closed;
        if (corner)
            AddPathCorner(path, i);
        else
            pdf_.DPLAddLineToPath(PathPoints(path.points[i].at.x), PathPoints(path.points[i].at.y));
    }
    if (path.closed) {
        // The first corner is drawn last and its curve ends at the same c.out where the path was
        // started, so the outline meets itself.
        if (roundedStart)
            AddPathCorner(path, 0);
        pdf_.DPLClosePath();
    }

    if (!fillPass)
        return stroked ? pdf_.DPLDrawPath(0) : 0;
    const int32_t tint = FillTint(look.fillSlot, tinted);
    if (shade.pattern != 0) {
        if (ApplyShadedFillColor({shade.pattern, shade.percent}, look.borderSlot, tint, 0) == 0)
            return 0;
    } else if (UsesSeparation(tint)) {
        ApplyFillSeparation(tint);
    } else {
        ApplyObjectFill(look.fillSlot, 0);
    }
    return pdf_.DPLDrawPath(1);
}
