#pragma once

// The page area the document's objects cover.

#include "platform/gdi/Geometry.h"

class CDravikDoc;

// The union of the display rectangles (page dots) of all objects of the
// document; an empty rectangle when there are none.
void GetAllObjectsBounds(const CDravikDoc& doc, RECT& bounds);
