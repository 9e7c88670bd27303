/*
 * Runs the date functions of the formula language. A routine reads its operands from the
 * BuiltinCall, hands the date text to the calendar routines of CalendarClock and puts the answer
 * back with SetBuiltinInt or SetBuiltinString. Functions that differ in one calendar routine share
 * a helper that takes it as a function pointer. SETDATE and SETDAYS also write the run date the
 * system variables point to, so their effect outlasts the call. DAYS and SETDAYS count from 1
 * January 1970, while TO_DAYS and FROM_DAYS use CalendarClock's own day numbers.
 */
#include "formula/DateBuiltins.h"

#include <algorithm>

#include "core/NumberTexts.h"
#include "model/SystemVariables.h"
#include "formula/BuiltinArguments.h"
#include "formula/CalendarClock.h"
#include "formula/FormatDatePicture.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaValueReaders.h"
#include "platform/text/Format.h"

namespace {

CString DateArgument(BuiltinCall& call, size_t i) { return ArgumentDateText(call, BuiltinArgument(call, i)); }
int32_t CountArgument(BuiltinCall& call, size_t i) { return ArgumentWholeNumber(call, BuiltinArgument(call, i)); }

// Day first ("7/3/26") or month first ("3/7/26"); no range test.
CString ScanDayMonthYear(std::u16string_view text, bool monthFirst)
{
    int first = 0, second = 0, year = 0;
    // States 0 to 2 read the first number, 3 to 5 the second, 6 and 7 the year. The first two
    // numbers take one or two digits, so a third digit fails. "7/3/26" runs through states 1, 3,
    // 4, 6, 7, 7 and leaves first 7, second 3, year 26.
    int state = 0;
    bool failed = false;
    for (const char16_t c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool separator = c == u'/' || c == u'-';
        const int d = c - u'0';
        if (state == 0 && digit) { first = d; state = 1; }
        else if (state == 1 && digit) { first = first * 10 + d; state = 2; }
        else if ((state == 1 || state == 2) && separator) { state = 3; }
        else if (state == 3 && digit) { second = d; state = 4; }
        else if (state == 4 && digit) { second = second * 10 + d; state = 5; }
        else if ((state == 4 || state == 5) && separator) { state = 6; }
        else if (state == 6 && digit) { year = d; state = 7; }
        else if (state == 7 && digit) { year = std::min(year * 10 + d, 99999999); }
        else { failed = true; break; }
    }
    // A text that merely stops early is no failure: "7/3" leaves the year at 0, which then becomes
    // the first year of the current century. After a failed scan the year stays as read.
    if (!failed && !text.empty() && year < 100)
        year += CurrentCentury();
    const int day = monthFirst ? second : first;
    const int month = monthFirst ? first : second;
    return MakeDateText(year, month, day);
}

void ConvertDate(BuiltinCall& call, bool monthFirst)
{
    SetBuiltinString(call, ScanDayMonthYear(DateArgument(call, 0), monthFirst));
}

void IntOfDate(BuiltinCall& call, int (*f)(std::u16string_view))
{
    SetBuiltinInt(call, f(DateArgument(call, 0)));
}

// Unlike the helpers for numbers, this reads its argument with ArgumentAnyText, so the name
// functions and the functions for parts of a date may see different texts for the same operand.
void NameOfDate(BuiltinCall& call, CString (*f)(std::u16string_view))
{
    SetBuiltinString(call, f(ArgumentAnyText(call, BuiltinArgument(call, 0))));
}

void MoveDate(BuiltinCall& call, CString (*f)(std::u16string_view, int))
{
    const CString date = DateArgument(call, 0);
    SetBuiltinString(call, f(date, CountArgument(call, 1)));
}

void MoveDays(BuiltinCall& call, int sign)
{
    const CString date = DateArgument(call, 0);
    // A day count from an invalid date would name some day in the year 0.
    if (!ParseDateText(date).valid)
        return SetBuiltinString(call, {});
    // The sign is widened to 64 bits before the multiplication, because the lowest 32-bit count
    // times -1 does not fit in 32 bits.
    SetBuiltinString(call, DateFromDayNumber(DayNumberOfDate(date) + int64_t{sign} * CountArgument(call, 1)));
}

// DAYS, SETDATE and SETDAYS read a text with TextToInt and a name's value
// as TextToLong does.
int32_t DateSettingNumber(BuiltinCall& call, const expression_token& t, int32_t otherwise)
{
    // Operands of other types, a boolean for example, give the caller's default instead of a
    // converted value.
    switch (t.type) {
    case FormulaInt: return t.intValue;
    case FormulaReal: return CutRealToInt(t.realValue);
    case FormulaString: return TextToInt(t.text);
    case FormulaName: return TextToLong(NameValueText(call.ctx, t));
    default: return otherwise;
    }
}

// Null when the evaluation has no system variables or they carry no run date; StoreRunDate then
// drops the values.
RunDate* RunDateOf(BuiltinCall& call)
{
    return call.ctx.systemVariables ? call.ctx.systemVariables->runDate : nullptr;
}

void StoreRunDate(BuiltinCall& call, int32_t year, int32_t month, int32_t day)
{
    if (RunDate* date = RunDateOf(call)) {
        date->year = static_cast<uint16_t>(year);
        date->month = static_cast<uint8_t>(month);
        date->day = static_cast<uint8_t>(day);
    }
}

}  // namespace

// The difference of two day numbers cancels CalendarClock's own starting point: 1970-01-01 gives 0
// and 1970-02-01 gives 31.
int64_t DaysSinceDayZero(int year, int month, int day)
{
    return DayNumberOfDate(MakeDateText(year, month, day)) - DayNumberOfDate(u"1970-01-01");
}

namespace builtin {

void CURDATE(BuiltinCall& call) { SetBuiltinString(call, CurrentDateText()); }
void CONVERT_DATE(BuiltinCall& call) { ConvertDate(call, false); }
void CONVERT_US_DATE(BuiltinCall& call) { ConvertDate(call, true); }

void DAYOFMONTH(BuiltinCall& call)
{
    const ParsedDate d = ParseDateText(DateArgument(call, 0));
    SetBuiltinInt(call, d.valid ? d.day : 0);
}

void MONTH(BuiltinCall& call) { IntOfDate(call, MonthOfDate); }
void YEAR(BuiltinCall& call) { IntOfDate(call, YearOfDate); }
void DAYOFWEEK(BuiltinCall& call) { IntOfDate(call, DayOfWeekOfDate); }
void WEEKDAY(BuiltinCall& call) { IntOfDate(call, WeekdayIndexOfDate); }
void DAYOFYEAR(BuiltinCall& call) { IntOfDate(call, DayOfYear); }
void WEEKOFYEAR(BuiltinCall& call) { IntOfDate(call, WeekOfYear); }

void TO_DAYS(BuiltinCall& call)
{
    // An invalid date shows up here as -366, the value DayNumberOfDate states for it, not as 0.
    SetBuiltinInt(call, static_cast<int32_t>(DayNumberOfDate(DateArgument(call, 0))));
}

void FROM_DAYS(BuiltinCall& call)
{
    const expression_token& a = BuiltinArgument(call, 0);
    // A boolean counts as day number 0, whichever value it has, and is kept away from
    // ArgumentWholeNumber.
    const int32_t n = a.type == FormulaBoolean ? 0 : ArgumentWholeNumber(call, a);
    SetBuiltinString(call, DateFromDayNumber(n));
}

void MAKEDATE(BuiltinCall& call)
{
    const expression_token& y = BuiltinArgument(call, 0);
    const expression_token& d = BuiltinArgument(call, 1);
    int32_t year = 0;
    // A year taken from a name may be written as a real; it is then cut to a whole number. A year
    // of another type goes through ArgumentWholeNumber.
    if (y.type == FormulaName) {
        const CString v = NameValueText(call.ctx, y);
        year = IsRealText(v) ? CutRealToInt(ArgumentTextToReal(call.ctx, v)) : ArgumentTextToInt(call.ctx, v);
    } else {
        year = ArgumentWholeNumber(call, y);
    }
    int32_t day = 0;
    // The reader for a day given as text depends on the type of the year: ArgumentTextToInt beside
    // a name, ArgumentTextToLong beside the other types. Merging the branches would change how
    // some texts are read.
    if (d.type == FormulaString)
        day = y.type == FormulaName ? ArgumentTextToInt(call.ctx, d.text) : ArgumentTextToLong(call.ctx, d.text);
    else if (d.type == FormulaName)
        day = ArgumentTextToInt(call.ctx, NameValueText(call.ctx, d));
    else
        day = ArgumentWholeNumber(call, d);
    SetBuiltinString(call, DateFromYearAndDay(year, day));
}

void DAYNAME(BuiltinCall& call) { NameOfDate(call, DayNameOfDate); }
void DAYNAME3(BuiltinCall& call) { NameOfDate(call, ShortDayNameOfDate); }
void MONTHNAME(BuiltinCall& call) { NameOfDate(call, MonthNameOfDate); }
void MONTHNAME3(BuiltinCall& call) { NameOfDate(call, ShortMonthNameOfDate); }

void DATE_ADD_DAYS(BuiltinCall& call) { MoveDays(call, 1); }
void DATE_SUB_DAYS(BuiltinCall& call) { MoveDays(call, -1); }
void DATE_ADD_MONTHS(BuiltinCall& call) { MoveDate(call, AddMonthsToDate); }
void DATE_SUB_MONTHS(BuiltinCall& call) { MoveDate(call, SubtractMonthsFromDate); }
void DATE_ADD_YEARS(BuiltinCall& call) { MoveDate(call, AddYearsToDate); }
void DATE_SUB_YEARS(BuiltinCall& call) { MoveDate(call, SubtractYearsFromDate); }

// Counted in calendar days, so a change of daylight saving between the two
// dates makes no difference.
void DATEDIFF(BuiltinCall& call)
{
    const CString first = DateArgument(call, 0);
    const CString second = DateArgument(call, 1);
    // Both dates are tested before the subtraction, since the -366 of an invalid date would
    // otherwise produce a plausible but meaningless difference. The result is positive when the
    // first date is the later one: 2024-03-01 against 2024-02-28 gives 2.
    if (first.empty() || second.empty() || !ParseDateText(first).valid || !ParseDateText(second).valid)
        return SetBuiltinInt(call, 0);
    SetBuiltinInt(call, static_cast<int32_t>(DayNumberOfDate(first) - DayNumberOfDate(second)));
}

void DAYS(BuiltinCall& call)
{
    int32_t year = DateSettingNumber(call, BuiltinArgument(call, 0), 1970);
    int32_t month = DateSettingNumber(call, BuiltinArgument(call, 1), 1);
    int32_t day = DateSettingNumber(call, BuiltinArgument(call, 2), 1);
    // Holds the position of the last argument that had to be corrected, so one message appears
    // however many were out of range. DAYS(1960, 13, 5) becomes 5 December 1970, reports argument
    // 2 and still returns a count, 338.
    unsigned outOfRange = 0;
    if (year < 1970) {
        year = 1970;
        outOfRange = 1;
    }
    if (month < 1 || month > 12) {
        month = std::clamp(month, 1, 12);
        outOfRange = 2;
    }
    if (day < 1 || day > 31) {
        day = std::clamp(day, 1, 31);
        outOfRange = 3;
    }
    if (outOfRange)
        ReportFormulaMessage(call.ctx, FormulaReportStyle::ErrorBox, 15294, outOfRange, std::u16string_view(u"DAYS"));
    SetBuiltinInt(call, static_cast<int32_t>(DaysSinceDayZero(year, month, day)));
}

// The run date takes the values as given; the date variables then show
// whatever day they name (a month of 13 shows no month name).
void SETDATE(BuiltinCall& call)
{
    const expression_token& y = BuiltinArgument(call, 0);
    // The type of the year alone decides whether anything happens. With another type the run date
    // and the operand stay as they were; a month or day of another type merely falls back to 1.
    if (y.type != FormulaInt && y.type != FormulaReal && y.type != FormulaString && y.type != FormulaName)
        return;
    const int32_t year = DateSettingNumber(call, y, 0);
    const int32_t month = DateSettingNumber(call, BuiltinArgument(call, 1), 1);
    const int32_t day = DateSettingNumber(call, BuiltinArgument(call, 2), 1);
    StoreRunDate(call, year, month, day);
    SetBuiltinInt(call, 0);
}

void SETDAYS(BuiltinCall& call)
{
    const expression_token& a = BuiltinArgument(call, 0);
    if (a.type != FormulaInt && a.type != FormulaReal && a.type != FormulaString && a.type != FormulaName)
        return;
    const int64_t n = DateSettingNumber(call, a, 0);
    // Turns the count back into year, month and day by way of a date text, the reverse of
    // DaysSinceDayZero: 0 stores 1 January 1970 and 31 stores 1 February 1970.
    const ParsedDate d = ParseDateText(DateFromDayNumber(DayNumberOfDate(u"1970-01-01") + n));
    StoreRunDate(call, d.year, d.month, d.day);
    SetBuiltinString(call, {});
}

void FORMAT_DATE(BuiltinCall& call)
{
    const auto asText = [&call](const expression_token& t) {
        // A whole number is taken as plain text for the date and the time; the picture goes
        // through ArgumentDateText whatever its type.
        if (t.type == FormulaInt)
            return ArgumentAnyText(call, t);
        return ArgumentDateText(call, t);
    };
    const CString date = asText(BuiltinArgument(call, 0));
    const CString time = asText(BuiltinArgument(call, 1));
    const CString picture = ArgumentDateText(call, BuiltinArgument(call, 2));
    SetBuiltinString(call, FormatDatePicture(date, time, picture));
}

}  // namespace builtin
