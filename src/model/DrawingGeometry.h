#pragma once

// Distances, slopes and directions the drawing routines of every object
// kind share. Screen coordinates: y grows downward.

#include "platform/gdi/Geometry.h"

// Truncated toward zero.
int PointDistance(POINT a, POINT b);
double PointDistanceReal(POINT a, POINT b);
// -9999999999.0 for a vertical line.
double LineSlope(double x1, double y1, double x2, double y2);
// 1 right-and-up, 2 left-and-up, 3 left-and-down, 4 right-and-down; 0 for
// a value that is not a number.
int QuadrantOf(double x1, double y1, double x2, double y2);
// Moves p by the distance along each slope, in the directions of its quadrant.
void OffsetPointsBySlopes(int quadrant1, int quadrant2, POINT p, POINT& out1, POINT& out2, int distance,
                          double slope1, double slope2);
