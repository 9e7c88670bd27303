#pragma once

// The program's font descriptions as Qt fonts: the face is looked up through
// the system's font matching (fontconfig), so a face of another system finds
// its installed twin; a fixed-pitch request that would land on a proportional
// face takes the system's fixed-pitch font instead.

#include <QFont>

#include "platform/gdi/LogFont.h"

namespace gui {

// Sizes are in pixels of the screen: a negative height is the character
// height, a positive one the cell height, 0 the default size.
QFont ToQFont(const LOGFONTW& font);

}  // namespace gui
