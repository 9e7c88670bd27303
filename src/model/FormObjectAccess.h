#pragma once

// The fields every form object kind has, reached through the object and its
// kind code, for the code that works on mixed selections (hit testing, the
// group selection, the status panes).

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CObject;
struct OrvexDoc_struct;

// Whether the document still holds the object under that kind. Compares
// addresses only, so it is safe for a pointer whose object is gone.
bool DocumentHoldsObject(const OrvexDoc_struct& doc, const CObject* object, int kind);
// The object's display rectangle; null for a null object or a kind without one.
RECT* DisplayRectOf(CObject* object, int kind);
// Its group number (0 none); null as above.
uint8_t* GroupNumberOf(CObject* object, int kind);
// The grid its coordinates are relative to; 0 for kinds without a grid.
int GridNumberOf(const CObject* object, int kind);
// The origin of grid `grid` in whole dots (grid 0 outside 0..63).
POINT GridOriginDots(OrvexDoc_struct& doc, int grid);
