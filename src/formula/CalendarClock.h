#pragma once

// Dates and times as the formula language carries them: date texts
// "YYYY-MM-DD", time texts "H:MM:SS" or "H:MM:SS a.m.", day counts as whole
// numbers, time spans as 64-bit seconds. Every routine returns its text by
// value; an invalid input gives an empty text or the stated value.

#include <cstdint>
#include <ctime>
#include <string_view>

#include "platform/text/CString.h"

struct ParsedDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool valid = false;
};

enum TimeMarker : int { NoMarker = 0, MarkerAm = 1, MarkerPm = 2 };

struct ParsedTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;  // the digits after the decimal character as a whole number
    int marker = NoMarker;
    bool valid = false;
};

CString CurrentDateText();
CString CurrentTimeText();
int CurrentCentury();

// 10 characters "YYYY?MM?DD" or 8 characters "YY?MM?DD" in the current
// century; the day is not compared with the month's length.
ParsedDate ParseDateText(std::u16string_view text);
// The scan stores what it read even when the text turns out invalid; a.m.
// and p.m. move the hour only for a valid time.
ParsedTime ParseTimeText(std::u16string_view text);

bool IsLeapYear(int year);
CString MakeDateText(int year, int month, int day);

int YearOfDate(std::u16string_view date);
int MonthOfDate(std::u16string_view date);
// Local midnight that starts the date; 0 for an invalid date.
std::time_t DateTextToClockTime(std::u16string_view date);
// 1 Sunday to 7 Saturday, 0 for an invalid date.
int DayOfWeekOfDate(std::u16string_view date);
// 0 Sunday to 6 Saturday, -1 for an invalid date.
int WeekdayIndexOfDate(std::u16string_view date);
CString DayNameOfDate(std::u16string_view date);
CString ShortDayNameOfDate(std::u16string_view date);
CString MonthNameOfDate(std::u16string_view date);
CString ShortMonthNameOfDate(std::u16string_view date);
int DayOfYear(std::u16string_view date);
int WeekOfYear(std::u16string_view date);
// 1 January of the year 1 is day 1; -366 for an invalid date.
int64_t DayNumberOfDate(std::u16string_view date);
CString DateFromDayNumber(int64_t number);
CString DateFromYearAndDay(int year, int64_t day);
CString AddMonthsToDate(std::u16string_view date, int count);
CString SubtractMonthsFromDate(std::u16string_view date, int count);
CString AddYearsToDate(std::u16string_view date, int count);
CString SubtractYearsFromDate(std::u16string_view date, int count);

// Time spans. A negative span is written as its time of day (wrapped into
// the 24 hours), as time texts carry no sign.
CString FormatTime12Hour(int64_t span);
CString FormatTime24Hour(int64_t span);
int64_t TimeTextToSpan(std::u16string_view time);
CString AddTimeTexts(std::u16string_view a, std::u16string_view b);
CString SubtractTimeTexts(std::u16string_view a, std::u16string_view b);
CString AddHoursToTime(std::u16string_view time, int count);
CString AddMinutesToTime(std::u16string_view time, int count);
CString AddSecondsToTime(std::u16string_view time, int count);
CString SubtractHoursFromTime(std::u16string_view time, int count);
CString SubtractMinutesFromTime(std::u16string_view time, int count);
CString SubtractSecondsFromTime(std::u16string_view time, int count);
CString MakeTimeText(int hours, int minutes, int seconds);
CString SecondsToTimeText(int64_t seconds);
