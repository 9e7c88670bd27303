#pragma once

// Drawing primitives shared by every object kind that need no document
// drawing point: paths, the selection marker and the turning of box
// attributes with the design rotation.

#include "model/AreaShading.h"
#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
struct DesignPlacement;

// Closes the path being built, fills it with the selected brush and strokes
// it with the selected pen.
void FillAndStrokePath(CDC& dc);

// Records the marker rectangle (less the grid origin) in selection entry
// `index` and, unless recordOnly, draws a filled magenta dot (index 0) or a
// ring. False when a pen or brush cannot be made.
bool DrawSelectionMarker(CDC& dc, CDravikDoc& doc, POINT a, POINT b, int index, bool recordOnly);

// Outlines the rectangle a-b grown by `distance` with a one-dot pen of the
// colour and a hollow brush. False when the pen cannot be made.
bool DrawOutlineRect(CDC& dc, POINT a, POINT b, int distance, COLORREF colour);

// Corner mask (1 top-left, 2 top-right, 4 bottom-left, 8 bottom-right),
// diagonals (1 rising, 2 falling), area mask and fills turned with the view.
void RotateBoxAttributesForDesign(const DesignPlacement* placement, int& cornerMask, int& diagonals, int& areaMask,
                                  area_fill (&fills)[4]);

// Selection and feedback colours (0x00BBGGRR).
inline constexpr COLORREF kSelectedPen = 0xFF0000;
inline constexpr COLORREF kHighlightedRepeatPen = 0x00FF00;
inline constexpr COLORREF kFifthColourFeedback = 0xFF00FF;
inline constexpr COLORREF kFeedback = 0xFF6400;
inline constexpr COLORREF kPatternGrey = 0x808080;
inline constexpr COLORREF kMarkerBrush = 0xFF00FF;
