/*
 * Keeps the hour, minute and second of now, replaces the date, and gives 0 when either conversion
 * fails.
 */
#include "formula/FormulaReferenceTime.h"

int64_t FormulaReferenceTime(std::time_t now)
{
    std::tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    local.tm_year = 80;
    local.tm_mon = -1;
    local.tm_mday = 0;
    // Daylight saving may differ between the two dates, so mktime works it out.
    local.tm_isdst = -1;
    const std::time_t reference = std::mktime(&local);
    return reference == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(reference);
}
