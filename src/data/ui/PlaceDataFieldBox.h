#pragma once

// A click with the place-field tool on a form with data: the field chosen
// in the frame becomes a data box (or a data-driven image) at the point,
// sized for the field's contents in the current record.

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CFormDataBox;
class Workspace;

// `dots` is the (snapped) click point on the page; the undo snapshot has
// been taken. The placed box, or null when none was made (an image placed
// instead, the part index cancelled, or the page refused the box).
CFormDataBox* PlaceDataFieldBox(CDravikView& view, CDC& dc, CDravikDoc& doc, Workspace& frame, POINT dots);
