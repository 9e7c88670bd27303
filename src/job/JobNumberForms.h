#pragma once

// The number forms of the job setup file, written with '.' whatever the
// user's locale: decimals and thousandths ("%2.8f" with trailing zeros and
// point cut), and split times in hours with four digits of minutes.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

CString FormatJobDecimal(double value);
// 12500 gives "12.5", 3000 "3", 0 "0".
CString FormatThousandths(int32_t thousandths);
// A decimal written with '.': the longest number at the start of the text;
// 0 without one.
double ParseJobDecimal(std::u16string_view text);
// The decimal after a statement's first '=' (trimmed) into `value`, 0
// without '='; the position of the '=', or -1.
int ParseDecimalValue(std::u16string_view line, double& value);

struct SplitTime {
    int32_t hours = 0;
    int32_t minutes = 0;
    bool operator==(const SplitTime&) const = default;
};
// 2 h 3 min gives "2.0500"; the minutes fraction is rounded to the nearest
// ten-thousandth of an hour, so that it reads back as the same minutes.
CString FormatSplitHours(SplitTime time);
// The integer part the hours, the fraction times 60 the minutes (rounded).
SplitTime ParseSplitHours(std::u16string_view text);
SplitTime SplitHoursOf(double value);

// The Windows colour (red in the low byte) of a named colour of the job
// setup file, without case; 0 (black) for an unknown name.
uint32_t LookupNamedColor(std::u16string_view name);
