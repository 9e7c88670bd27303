#pragma once

// What every new form object takes from the document besides its kind's
// defaults: the current grid, the next object and stacking numbers, and its
// measurements set to resolved 0 in the form unit.

#include <cstdint>
#include <initializer_list>

#include "units/value_unit.h"
#include "model/DesignFileChecks.h"
#include "model/FormObjectNumbers.h"
#include "model/OrvexDoc_struct.h"

template <typename Object>
void PlaceNewObject(Object& object, const OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter,
                    std::initializer_list<value_unit*> measurements)
{
    if (doc)
        object.gridNumber = doc->CurrentGridNumber;
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    object.objectNumber = numbers.objectNumber;
    object.stackingNumber = numbers.stackingNumber;
    for (value_unit* value : measurements)
        InitUnitValue(*value);
}
