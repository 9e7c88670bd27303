#pragma once

// Reports of number texts that a user typed: malformed (11047), negative
// (11073) or not positive (11072). Shown in a box with the stop icon, or
// handed to the output run's error list while a run is active; all silent
// while the preferences ask for quiet numbers.

#include <string_view>

// Also silent while the main frame suppresses number reports, and for an
// empty text or "-" (a number still being typed).
void ReportInvalidNumber(std::u16string_view text);
void ReportNumberMustBeNonNegative(std::u16string_view text);
void ReportNumberMustBePositive(std::u16string_view text);
