#pragma once

// Unit names and suffixes of measurement texts, and the lexing of a typed
// measurement into its digits and unit, with the program-wide decimal and
// thousands characters. No document is needed for these.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

// "inch", "mm", "dot" or empty.
CString UnitNameText(uint32_t unit);

CString ShortUnitSuffix(uint32_t unit, bool millimetres);
void AppendShortUnitSuffix(CString& text, uint32_t unit, bool millimetres);
void AppendShortUnitSuffixToBuffer(CString& text, uint32_t unit);
// The suffix of the unit-suffix table row that stands for the unit.
CString UnitSuffixOf(uint32_t unit);
// The unit code of the suffix that starts the text; 9 for none.
uint32_t UnitCodeOfSuffix(std::u16string_view text);

struct LexedMeasurement {
    int64_t whole = 0;
    int tenThousandths = 0;
    bool negative = false;
    uint32_t unit = 0;  // the suffix's unit, else the caller's
};
LexedMeasurement LexMeasurementText(std::u16string_view text, uint32_t defaultUnit);
