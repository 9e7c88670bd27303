#pragma once

// Checks of values read from design files. A value out of range fails the
// load with the archive exception badIndex (cause 5), which the design-file
// reader reports and answers by offering the backup.

#include <cstdint>
#include <string_view>

#include "units/value_unit.h"

// The value when low <= value <= high. Otherwise, with a label (a string id
// naming the setting) and unless quiet number checks are set, the user is
// asked for a correct value (message 18106); an answer within the range is
// returned. Anything else throws badIndex.
int32_t ConfirmValueInRange(int32_t value, int32_t low, int32_t high, uint32_t labelId = 0);

// Codes below 0, above 9 or equal to 8 throw badIndex; 9 becomes the form
// unit of the preferences.
void CheckUnitCode(int32_t& unit);

// Hexadecimal digits up to the first other character; 0 for none.
int32_t ParseHexNumber(std::u16string_view text);

// A resolved zero in the form unit.
void InitUnitValue(value_unit& value);
