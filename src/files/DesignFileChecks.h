#pragma once

// Checks of values read from design files. A value out of range fails the
// load with the archive exception badIndex, which the design-file reader
// reports.
// TODO(files): with a label the reader asks the user for a correct value
// (message 18106) unless quiet number checks are set; no caller passes one yet.

#include <cstdint>

#include "core/value_unit.h"

// The value when low <= value <= high; otherwise throws badIndex.
int32_t ConfirmValueInRange(int32_t value, int32_t low, int32_t high);

// Codes below 0, above 9 or equal to 8 throw badIndex; 9 becomes the form
// unit of the preferences.
void CheckUnitCode(int32_t& unit);

// A resolved zero in the form unit.
void InitUnitValue(value_unit& value);
