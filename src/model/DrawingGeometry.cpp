/*
 * Works out distances, slopes and offset points from plain coordinates and keeps no state. A slope
 * does not tell which way a line runs, so the offset routines take a quadrant number beside it.
 */
#include "model/DrawingGeometry.h"

#include <cmath>
#include <cstdlib>

namespace {

void OffsetByQuadrant(int quadrant, POINT p, POINT& out, int distance, double slope)
{
    const double angle = std::atan(slope);
    // The quadrant supplies the signs, so only sizes are kept: distance 10 at slope 1 gives 7 and
    // 7.
    const int dx = std::abs(static_cast<int>(std::cos(angle) * distance));
    const int dy = std::abs(static_cast<int>(std::sin(angle) * distance));
    switch (quadrant) {
    case 1: out = {p.x + dx, p.y - dy}; break;
    case 2: out = {p.x - dx, p.y - dy}; break;
    case 3: out = {p.x - dx, p.y + dy}; break;
    case 4: out = {p.x + dx, p.y + dy}; break;
    // Quadrant 0 leaves out as the caller set it.
    default: break;
    }
}

}  // namespace

double PointDistanceReal(POINT a, POINT b)
{
    // Widened before subtracting, so far-apart points cannot overflow.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

int PointDistance(POINT a, POINT b)
{
    return static_cast<int>(PointDistanceReal(a, b));
}

double LineSlope(double x1, double y1, double x2, double y2)
{
    if (std::fabs(x2 - x1) < 1e-10)
        return -9999999999.0;
    return (y2 - y1) / (x2 - x1);
}

int QuadrantOf(double x1, double y1, double x2, double y2)
{
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return 0;
    // Ties go to the earlier test: equal points, straight up and straight right give 1, straight
    // left 2, straight down 3.
    if (x2 >= x1 && y2 <= y1)
        return 1;
    if (x2 <= x1 && y2 <= y1)
        return 2;
    if (x2 <= x1)
        return 3;
    return 4;
}

void OffsetPointsBySlopes(int quadrant1, int quadrant2, POINT p, POINT& out1, POINT& out2, int distance,
                          double slope1, double slope2)
{
    OffsetByQuadrant(quadrant1, p, out1, distance, slope1);
    OffsetByQuadrant(quadrant2, p, out2, distance, slope2);
}
