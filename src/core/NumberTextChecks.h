#pragma once

// Checks of number texts that users type into dialogs, and small number
// readings of the dialogs.

#include <string_view>

#include "platform/text/CString.h"

// Where the number ends before a unit suffix the measurement texts know
// ("12.5mm" gives 4); the text length when there is none.
size_t NumberEndBeforeUnitSuffix(std::u16string_view text);
// True when the part before any unit suffix is one number. A second decimal
// character reports 11047; with refuseNegative a '-' reports 11073 and the
// text is rewritten without it.
bool ValidateNumberText(CString& text, bool refuseNegative);
bool IsValidNumberText(std::u16string_view text);

// Keeps whether a bad text was reported (once).
struct SixteenthsReader {
    bool reported = false;
};
// A number of hundredths read as sixteenths (4 x h / 25); a bad text is
// reported once per reader, the value read so far returned.
int ParseSixteenths(SixteenthsReader& reader, std::u16string_view text);

// a + 1 reaches half the smaller of b and c.
bool HalfOfSmallerReached(int a, int b, int c);
