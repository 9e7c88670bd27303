#pragma once

// A size in device pixels as logical units of the context, at least 5 in
// each direction (selection handles stay visible at any zoom).

#include "platform/gdi/CDC.h"

inline void HandleSizeToLogical(const CDC& dc, SIZE& size)
{
    dc.DPtoLP(&size);
    if (size.cx < 0)
        size.cx = -size.cx;
    if (size.cy < 0)
        size.cy = -size.cy;
    if (size.cx < 5)
        size.cx = 5;
    if (size.cy < 5)
        size.cy = 5;
}
