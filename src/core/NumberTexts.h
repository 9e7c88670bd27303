#pragma once

// Numbers to and from the texts users type and see, with the program-wide
// decimal and thousands characters (see core/LocaleSwitches.h).

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

// A text holding the decimal character is read as a decimal number and
// truncated toward zero, any other as a whole number; reading stops at the
// first character that does not fit, and text that is no number gives 0.
int32_t TextToInt(std::u16string_view text);
int32_t TextToLong(std::u16string_view text);

// "%2.nf" with n = decimals, or 3 when decimals is 0; only then is the
// decimal character put in (when it is ',') and are trailing zeros and a
// trailing decimal character cut.
CString FormatDecimal(double value, unsigned decimals);
// "%.3f" without trailing zeros; the point stays ("2.").
CString FormatThreeDecimals(double value);
// IsZeroValue (true for plus or minus zero) is declared with the formula
// language's value readers (formula/FormulaValueReaders.h): one definition.

// Dots of `resolution` dpi (0 means 300) to 300-dpi dots, rounded or
// truncated. Text layout converts every character's width: here, so that it
// is inlined, and the usual resolutions get the same quotients without a
// division by a variable.
inline int32_t ToDots300(int32_t value, int32_t resolution)
{
    if (resolution == 0 || resolution == 300)
        return value >= 0 ? value : value + 1;  // value + 1/2, towards zero
    if (resolution == 600)
        return static_cast<int32_t>((int64_t{value} + 1) / 2);
    const int64_t dpi = resolution;
    return static_cast<int32_t>((int64_t{value} * 300 + dpi / 2) / dpi);
}

inline int32_t ToDots300Truncated(int32_t value, int32_t resolution)
{
    if (resolution == 0 || resolution == 300)
        return value;
    if (resolution == 600)
        return value / 2;
    const int64_t dpi = resolution;
    return static_cast<int32_t>(int64_t{value} * 300 / dpi);
}

// A number with an optional sign, decimal character, thousands characters
// (before the decimal character, unless noThousands) and unit suffix.
bool IsNumericText(std::u16string_view text, bool noThousands);
