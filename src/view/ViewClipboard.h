#pragma once

// The design view's side of the frame's object clipboard: what it holds,
// whether it is whole, and the steps that rebuild a clipped object's font and
// colour references in the form it is pasted into.

#include <cstdint>

#include "app/ObjectClipboard.h"

class CDravikDoc;
class CObject;

// The clipboard holds an object or a group.
bool ObjectClipboardHasContent(const ObjectClipboard& clip);
// Every object of the clipboard is there and of the kind it is filed as, the
// kind is one the clipboard can hold and the font names fit their field.
bool ObjectClipboardIsSound(const ObjectClipboard& clip);
// Empties the clipboard: objects, group entries, fonts, colours and flags.
void ClearClipboard(ObjectClipboard& clip);
// One entry per colour slot of the form, in slot order.
void CollectClipboardColors(CDravikDoc& doc, ObjectClipboard& clip);
// The fonts the object uses, each number once, in the order first met.
void CollectClipboardFonts(CDravikDoc& doc, ObjectClipboard& clip, int kind, CObject* object);
// The colour slots of the object rebuilt in `doc` by value; slot 0 and
// slots beyond the clipboard's list stay as they are.
void MapClipboardObjectColors(CDravikDoc& doc, const ObjectClipboard& clip, int kind, CObject* object);
// The fonts of the object refer to `doc`'s numbers for the clipped names.
void MapClipboardObjectFonts(CDravikDoc& doc, const ObjectClipboard& clip, int kind, CObject* object);
// The object moved by the current grid's cell: positions and display rectangle.
void OffsetPastedObject(CDravikDoc& doc, CObject* object, int kind);
// The object's positions (and repeat and column positions) moved by dx, dy
// internal units, its display rectangle with them.
void OffsetFormObject(CDravikDoc& doc, CObject* object, int kind, int32_t dx, int32_t dy);
// A detached copy of a form object (kinds 0-8 and 11); null for others.
std::unique_ptr<CObject> CloneClipboardObject(CDravikDoc& doc, int kind, const CObject& source);
// A new object of the kind added to the form, marking it modified; null
// when none can be made.
CObject* CreateObjectOfKind(CDravikDoc& doc, int kind);
// `target` takes the copy's fields; its own numbers stay.
void FillPastedObjectFromClipboard(CDravikDoc& doc, int kind, CObject& target, const CObject& copy);
// "a - b", plus 4 when a < b.
int OrientationDifference(int a, int b);
