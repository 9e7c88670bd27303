#pragma once

// An image placed into a page cell, put at its position code inside the cell;
// shared by the view's Tie Object and the record images loaded while merging.

#include <cstdint>

#include "model/PositionInContainer.h"

class CDravikDoc;
class CFormImage;

// A placed object's cell on the page, dots: the inner area between the borders.
struct CellArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The inner area of a cell whose origin is (originX, originY) (page internal
// units) and inner size width x height dots, half of each border inside.
CellArea PageCellArea(int32_t originX, int32_t originY, int32_t width, int32_t height, const uint16_t (&borders)[4]);
// The container of the positioning: a circle's inset comes from the
// placement type (3 a circle); a code outside 0..8 is the centre.
ContainerPlacement PageCellContainer(const CellArea& area, int type, int code);

CellArea PlacedCellArea(CDravikDoc& doc, const CFormImage& image);

// A placed image put again at its position code inside its box (a fitted
// image fills the box and stays at its corner); its bounds recomputed.
void PlaceImageInBox(CDravikDoc& doc, CFormImage& image);
// The name the record-image loading calls.
inline void PlaceImageAtPosition(CDravikDoc& doc, CFormImage& image) { PlaceImageInBox(doc, image); }
// Nothing for an image placed freely; otherwise PlaceImageInBox.
void PositionAttachedImage(CDravikDoc& doc, CFormImage& image);
