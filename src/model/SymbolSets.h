#pragma once

// PCL symbol-set identifiers ("8U", "19U", ...) and their packed form:
// the number times 32 plus the letter's position (A = 1 ... Z = 26).

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

inline constexpr uint16_t kDefaultSymbolSet = 277;  // "8U"
inline constexpr int kSymbolSetNumberLimit = 2047;

// "%u%c"; empty when the low five bits give no capital letter.
CString FormatSymbolSet(uint16_t value);
// Up to four digits and a capital letter; reports 5064 (number above 2047,
// which is then used) and 5016 (no letter; the result is 0) as Errors.
uint16_t ParseSymbolSet(OrvexDoc_struct& doc, std::u16string_view text);
// "8U" into the text; 277.
uint16_t DefaultSymbolSetText(CString& text);
