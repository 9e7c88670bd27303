#pragma once

// The formula language's reference time: the moment's local time of day on
// the day before 1 December 1979 (year 80, month -1, day 0, normalised by the
// C run time), taken once when the main frame is built.

#include <cstdint>
#include <ctime>

int64_t FormulaReferenceTime(std::time_t now);
