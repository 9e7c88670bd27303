#pragma once

// The colours of the ribbon's colour galleries with the names their buttons
// show: ten theme colours, their fifty shades (row by row across the ten)
// and ten standard colours.

#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

struct GalleryColour {
    COLORREF colour = 0;
    CString name;
};

struct GalleryColourLists {
    std::vector<GalleryColour> theme, shades, standard;
};

GalleryColourLists GalleryColours();
