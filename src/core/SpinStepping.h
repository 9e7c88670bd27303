#pragma once

// Reading a number with a unit word the user typed after it ("2.5 mm",
// "8.5in", "-3"), as the spin fields and the paper dialogs do.
// TODO(core): StepSpinEditValue, the spin stepping of dialog fields by kind.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

struct SplitMeasurement {
    CString numberText;  // sign, digits and decimal character as typed (at most 31)
    CString unitWord;    // letters and the inch mark (at most 31)
    uint32_t unit = 0;   // the word's unit, 3 for an unknown word, else the caller's
    std::optional<int32_t> value;  // internal units; none for an unknown word
};

SplitMeasurement SplitMeasurementText(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit);
