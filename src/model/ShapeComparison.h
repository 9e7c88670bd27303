#pragma once

// The rules by which two copies of a shape are the same: rectangles
// exactly, positions by their whole dots, colours by value, and the repeat
// lists only where the repeat mode uses them.

#include "colours/doc_color_table.h"
#include "core/value_unit.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;
struct FormRepeats;

bool SameShapeRect(const RECT& a, const RECT& b);
bool SameShapeValue(CDravikDoc& doc, const value_unit& a, const value_unit& b);
// The same slot, or two slots of the same colour.
bool SameShapeColour(CDravikDoc& doc, const ColorReference& a, const ColorReference& b);
// Listed positions (modes 0 and 2): equal counts and equal resolved entries.
bool SameRepeatLists(CDravikDoc& doc, const FormRepeats& a, const FormRepeats& b);
