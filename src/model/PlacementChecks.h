#pragma once

// Output-time checks of a placed text element against the actual page (the
// paper, less the printer's unprintable border when the resource set
// declares one) and the virtual page (the paper less the margins). An
// element off the actual page is moved back and reported as an Error; one
// that only leaves the virtual page is reported as a Warning and stays.

#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDravikDoc;

// Bits of the placement option word (the low half of Options64).
inline constexpr uint32_t kPlaceNotMovedBack = 1u << 14;
inline constexpr uint32_t kPlaceNoActualPage = 1u << 19;
inline constexpr uint32_t kPlaceNoChecks = 1u << 30;
// Bit of the layout option word.
inline constexpr uint32_t kLayoutPrinterBorder = 1u << 6;

// (x, y) anchors the element by its rotation: 0 top-left, 1 top-right,
// 2 bottom-right, 3 bottom-left; internal units relative to the current
// grid. Width and height are whole dots. The anchor follows any move.
void CheckTextPlacement(CDravikDoc& doc, int32_t& x, int32_t& y, int32_t widthDots, int32_t heightDots,
                        int direction, int rotation);
// The edge tests, top, left, bottom, right; the element code is the text
// direction + 8. True when the rectangle was moved.
bool CheckPlacementEdges(CDravikDoc& doc, RECT& rect, int elementCode, int rotation);

// Upper-cases a leading lower-case ASCII letter.
void CapitalizeFirstLetter(CString& text);
