#pragma once

// Reading a number with a unit word the user typed after it ("2.5 mm",
// "8.5in", "-3"), as the spin fields and the paper dialogs do.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CWnd;
struct OrvexDoc_struct;

struct SplitMeasurement {
    CString numberText;  // sign, digits and decimal character as typed (at most 31)
    CString unitWord;    // letters and the inch mark (at most 31)
    uint32_t unit = 0;   // the word's unit, 3 for an unknown word, else the caller's
    std::optional<int32_t> value;  // internal units; none for an unknown word
};

SplitMeasurement SplitMeasurementText(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit);

// Steps the control's number n steps down (a negative n counts up) by the
// field kind's step and limits, keeping the unit word typed after it.
// `minimum` and `maximum` bound kinds 12 and 18. Nothing happens while the
// current document shows a numbered message, or without a document.
void StepSpinEditValue(CWnd& control, int n, int kind, int32_t minimum, int32_t maximum);
