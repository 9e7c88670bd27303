#pragma once

// The rules by which two copies of a shape are the same: rectangles
// exactly, positions by their whole dots, colours by value, and the repeat
// lists only where the repeat mode uses them.

#include <optional>
#include <utility>

#include "model/doc_color_table.h"
#include "units/value_unit.h"
#include "model/ConditionElementArrays.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;
struct FormRepeats;

bool SameShapeRect(const RECT& a, const RECT& b);
bool SameShapeValue(CDravikDoc& doc, const value_unit& a, const value_unit& b);
// The same slot, or two slots of the same colour.
bool SameShapeColour(CDravikDoc& doc, const ColorReference& a, const ColorReference& b);
// Listed positions (modes 0 and 2): equal counts and equal resolved entries.
bool SameRepeatLists(CDravikDoc& doc, const FormRepeats& a, const FormRepeats& b);

// Copies a shape onto another: its conditions deeply, while the second
// plane flag, the state byte after it and the look of its own stay the
// target's.
template <class Shape>
void AssignShapeFrom(Shape& target, const Shape& source)
{
    if (&target == &source)
        return;
    const auto ownSecondPlane = target.templatePlane;
    const auto ownState = target.locked;
    auto keptLook = target.ownLook;
    decltype(target.conditions) copied;
    CloneConditionElements(copied, source.conditions);
    target = source;
    target.conditions = std::move(copied);
    target.ownLook = std::move(keptLook);
    target.templatePlane = ownSecondPlane;
    target.locked = ownState;
}
