#pragma once

// Texts, data boxes and images placed into the page cell under them (a cell
// of lines and plain boxes, a rounded box or a circle of the geometry
// tables), at one of the nine positions inside it.
//
// A placed text keeps its placement type in `frameKind` (1 a cell, 2 a
// rounded box, 3 a circle), the cell origin in `frameX`/`frameY`, the inner
// size in `frameWidth`/`frameHeight`, the four border widths in `further`
// and the position code in `value79`. An image keeps the same in
// `placement`, `frameSizeX`/`frameSizeY` (its box on the page),
// `fitWidth`/`fitHeight`, `boxInsets` and `boxPosition`.

#include <cstdint>

#include "model/PageCellImagePlacement.h"

class CDravikDoc;
class CFormImage;
class CFormText;

inline constexpr int kPlaceCentred = 3;  // the point given is the cell's centre

// Positions are page internal units (grid origin included), sizes dots.
// Type 3 centres the cell on the point. The text is put at its position
// code inside the cell; a negative `shift` (a hanging indent) moves it right.
void PlaceOnPage(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t shift, int type);
// The image's cell is width x height; an image that fits its frame keeps
// the frame's corner, any other is put at its position code.
void PlaceOnPage(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, int32_t width, int32_t height, int type);

// The text's cell on the page (the image's is in the model).
CellArea PlacedCellArea(CDravikDoc& doc, const CFormText& text);

// The cell origin at (x, y) (page internal units) with an inner cell of
// width x height dots, the object put at its position code inside it (a
// negative `shift` moves a text right). The attachment mode and borders
// stay as they are.
void PlaceTextAt(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t shift, int32_t width, int32_t height);
void PlaceImageAt(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, int32_t width, int32_t height);
// The text's hanging indent (negative), or 0.
int32_t PlacedTextIndent(CDravikDoc& doc, const CFormText& text);
