#pragma once

// Where an object's anchor lies after a half turn of a rectangle: the plain
// geometry the rotation commands and the output run's upside-down forms share.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CFormText;

// The anchor (internal units) turned by a half turn about the centre of the
// frame (left, top, right, bottom in whole dots).
POINT HalfTurnAnchor(POINT anchor, const RECT& frameDots);

// Moves a text's or data box's anchor to its place after a half turn about
// the centre of a rectangle given in internal units; the anchor is stored
// resolved.
void PlaceObjectHalfTurn(CDravikDoc& doc, CFormText& text, int32_t left, int32_t top, int32_t right, int32_t bottom);
