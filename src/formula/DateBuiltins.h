#pragma once

// The date built-ins: parts of date texts, conversions, arithmetic on days,
// months and years, names, FORMAT_DATE, and the run date setters.

#include <cstdint>

struct BuiltinCall;

namespace builtin {
void CONVERT_DATE(BuiltinCall& call);
void CONVERT_US_DATE(BuiltinCall& call);
void CURDATE(BuiltinCall& call);
void DATEDIFF(BuiltinCall& call);
void DATE_ADD_DAYS(BuiltinCall& call);
void DATE_ADD_MONTHS(BuiltinCall& call);
void DATE_ADD_YEARS(BuiltinCall& call);
void DATE_SUB_DAYS(BuiltinCall& call);
void DATE_SUB_MONTHS(BuiltinCall& call);
void DATE_SUB_YEARS(BuiltinCall& call);
void DAYNAME(BuiltinCall& call);
void DAYNAME3(BuiltinCall& call);
void DAYOFMONTH(BuiltinCall& call);
void DAYOFWEEK(BuiltinCall& call);
void DAYOFYEAR(BuiltinCall& call);
void DAYS(BuiltinCall& call);
void FORMAT_DATE(BuiltinCall& call);
void FROM_DAYS(BuiltinCall& call);
void MAKEDATE(BuiltinCall& call);
void MONTH(BuiltinCall& call);
void MONTHNAME(BuiltinCall& call);
void MONTHNAME3(BuiltinCall& call);
void SETDATE(BuiltinCall& call);
void SETDAYS(BuiltinCall& call);
void TO_DAYS(BuiltinCall& call);
void WEEKDAY(BuiltinCall& call);
void WEEKOFYEAR(BuiltinCall& call);
void YEAR(BuiltinCall& call);
}  // namespace builtin

// Day 0 of DAYS and SETDAYS: 1 January 1970.
int64_t DaysSinceDayZero(int year, int month, int day);
