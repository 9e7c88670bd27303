#pragma once

// The steps that the bounds routines of the object kinds share: the
// degenerate and page tests, corner ordering, widening over repetitions,
// and the document-wide searches and unions over object rectangles.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CFormBox;
class CFormOMR;
struct FormRepeats;

// Two dot values closer than 5.
bool DegenerateDots(int32_t a, int32_t b);
// Left and right swapped when right < left, likewise top and bottom.
void OrderCorners(RECT& rect);
// Right or bottom negative, or left / top beyond the page width / height
// (the page setup's measurements in dots; the bounds themselves are on it).
bool IsOffPage(CDravikDoc& doc, const RECT& display);
// Widens `display` over the rectangles of size width x height (dots) at every
// repetition of an object whose reference point is (x, y), internal units
// relative to the current grid's origin.
void WidenOverRepeats(CDravikDoc& doc, RECT& display, const FormRepeats& repeats, int32_t x, int32_t y,
                      int32_t width, int32_t height);
// The bounds of an object drawn with an outline (pictures, logos): 1 when
// the rectangle is degenerate or off the page, else 0 with the corners
// ordered and the display rectangle set, on the object's grid.
int NormalizeOutlinedBounds(CDravikDoc& doc, int gridNumber, RECT& objectRect, RECT& displayRect, int32_t outline);
// Half the pen width, 1 when there is no pen.
int32_t HalfPenWidth(int32_t width);

// The frame of an OMR field entered like a box, with all its repetitions;
// the caller has made the field's grid current.
void EnterOmrObject(CDravikDoc& doc, const CFormOMR& field, bool remove);

// The first border-less box within 4 dots of (x, y) (internal units) and of
// width x height (dots); else, unless exactOnly, the first box at that
// position; else null.
CFormBox* FindBoxNear(CDravikDoc& doc, int32_t x, int32_t y, int32_t width, int32_t height, bool exactOnly);

// The union of the display rectangles of every listed object that is not
// suppressed; empty when there are none.
RECT UnionOfObjectRects(const CDravikDoc& doc);
