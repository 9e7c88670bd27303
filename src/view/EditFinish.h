#pragma once

// The small attachment and kind tests that finishing an edit and deleting
// objects share with the mouse handlers.

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CObject;

// Lines, boxes, circles and OMR marks: the kinds that form page cells.
bool IsGeometryKind(int kind);
// True unless both corners lie on the page (0, 0)-(width, height), dots.
bool IsRectOutsidePage(CDravikDoc& doc, const RECT& rect);
// Texts, data boxes, logos, images and graphs held by a box, circle or cell.
bool IsObjectAttached(int kind, const CObject* object);
void DetachObject(int kind, CObject* object);
// The grid the object keeps; 0 for kinds without one.
int ObjectGridNumber(int kind, const CObject* object);

class CFormBox;
class CFormLine;

// A new line of the document on the box's top edge (or its left edge when
// the box's width is the flat side), with the box's style and repetitions,
// entered into the geometry tables; null when it cannot be made.
CFormLine* ConvertToLine(CFormBox& box, CDravikDoc& doc);

class CDC;
class CDravikView;
class CFormDataBox;

// The box's feedback erased and a static text made of it and selected;
// 1 when made, else 0. The caller removes the box.
int ConvertDataBoxToText(CDravikView& view, CDravikDoc& doc, CDC& dc, CFormDataBox* box);
