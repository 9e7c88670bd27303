#pragma once

// The state of the view's two alignment guides, and the guide pen a step
// selects on first need.

#include "platform/gdi/CPen.h"
#include "platform/gdi/Geometry.h"

// One guide: its end points on the display and whether it is on screen.
struct AlignmentGuideLine {
    POINT start{};
    POINT end{};
    bool drawn = false;
};

// The not-xor guide pen, selected into a context for one step; what the
// context had before goes back when the step ends.
struct AlignmentGuidePen {
    bool selected = false;
    int previousRop = 0;
    CPen* previousPen = nullptr;
    CPen pen{PS_SOLID, 1, RGB(255, 212, 255)};
};
