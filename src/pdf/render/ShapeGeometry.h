#pragma once
// Geometry of the shapes drawn on a PDF page, in 300-dpi dots from the
// top-left corner: the points and looks the shape routines take, and the
// pure calculations behind corners, angles and shaded side regions.
#include <cstdint>
#include <vector>

#include "model/AreaShading.h"

struct DotPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const DotPoint&) const = default;
};

// What one pass of a box, circle or path is drawn with.
struct ShapeLook {
    int16_t width = 0;  // dots; 0 no border
    int32_t style = 0;  // 0 solid, 1 and 2 dashed
    int borderSlot = 0;
    int fillSlot = 1;
    bool filled = false;
};

struct BoxGeometry {
    DotPoint topLeft, bottomRight;
    int cornerMask = 0;  // 1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right
    int16_t radius = 0;
    int diagonals = 0;   // 1 bottom-left to top-right, 2 top-left to bottom-right
    int sideMask = 0;    // 1 left, 2 top, 4 right, 8 bottom
    area_fill sides[4] = {};  // left, top, right, bottom; the first also the interior
};

struct CircleGeometry {
    DotPoint centre;
    int32_t radius = 0;
    int quarterMask = 15;  // 1 270-360, 2 0-90, 4 180-270, 8 90-180
    int quadrantMask = 0;
    int diagonals = 0;
    area_fill quadrants[4] = {};
};

struct PathPoint {
    DotPoint at;
    bool rounded = false;
    int16_t cornerKind = 0;
    int16_t cornerSize = 0;  // dots
};

struct PathGeometry {
    std::vector<PathPoint> points;
    bool closed = false;
    int startCap = 0;  // 0-3
    int endCap = 0;
};

// |dx| or |dy| for axis-parallel points, else the straight distance.
double PointDistanceAsDouble(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// One turn at most added or taken away.
double NormalizeAngle(double degrees);
// The library's cap for a path's cap code 0-3.
int32_t PathCapStyle(int capCode);
// Dots from the corner at which a rounded path corner starts; `shorter` is
// the shorter of the two segments meeting there.
double PathCornerSize(int16_t kind, int16_t ownSize, double shorter);

struct RoundedCorner {
    DotPoint in, control1, control2, out;
};
RoundedCorner RoundPathCorner(DotPoint corner, DotPoint previous, DotPoint next, double size);

// A box's shaded side regions: runs of equal shaded sides, each given as
// its first side (0 left, 1 top, 2 right, 3 bottom, clockwise) and its count.
struct SideRegion {
    int firstSide = 0;
    int count = 1;
    bool operator==(const SideRegion&) const = default;
};
std::vector<SideRegion> BoxSideRegionGroups(int sideMask, const area_fill (&sides)[4]);
// Encoded shade equality of two side or quadrant records.
bool SameShadeRecord(const area_fill& a, const area_fill& b);

// Where the box diagonal meets a rounded corner: offsets from the corner.
DotPoint CornerDiagonalOffset(int16_t radius, int32_t width, int32_t height);
// Pixels of a circle's diagonal: the radius over the square root of two.
int32_t CircleDiagonalReach(int32_t radius);

// Circle sectors of equal neighbouring quadrant records: start angle,
// sweep and the record index that shades them.
struct CircleSector {
    double start = 0;
    double sweep = 0;
    int record = 0;
    bool operator==(const CircleSector&) const = default;
};
std::vector<CircleSector> CircleShadeSectors(int diagonals, const area_fill (&quadrants)[4]);
