/*
 * Reads, computes and writes dates and times held as text. Date functions parse with
 * ParseDateText, work on year, month and day or on a day count from 1 January of year 1, and write
 * with MakeDateText. Time functions parse with TimeScanner, work on seconds since midnight, and
 * write through PartsOfSpan, which wraps the total into one day. Unreadable input is mostly
 * answered with an empty text or 0. Two-digit years and the current date and time depend on the
 * local clock; the other date arithmetic does not, save for DateTextToClockTime.
 */
#include "formula/CalendarClock.h"

#include <array>

#include "core/LocaleSwitches.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"

namespace {

// February is listed with 28 days; code that uses the table adds the leap day itself.
constexpr std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int64_t kSecondsPerDay = 86400;

// There is no bounds check, so callers establish the text's length first.
bool IsDigitAt(std::u16string_view text, size_t i) { return text[i] >= u'0' && text[i] <= u'9'; }

bool AllDigits(std::u16string_view text, std::initializer_list<size_t> positions)
{
    for (const size_t i : positions) {
        if (!IsDigitAt(text, i))
            return false;
    }
    return true;
}

// The characters must already be known to be digits, as nothing is tested here.
int DigitsValue(std::u16string_view text, size_t from, size_t count)
{
    int value = 0;
    for (size_t i = from; i < from + count; ++i)
        value = value * 10 + (text[i] - u'0');
    return value;
}

std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant call fills a local structure, so no static buffer is shared between threads.
    localtime_r(&now, &local);
    return local;
}

// Days of the years 1 to `year` inclusive.
int64_t CumulativeDays(int64_t year) { return 365 * year + year / 4 - year / 100 + year / 400; }

int YearLength(int64_t year) { return IsLeapYear(static_cast<int>(year)) ? 366 : 365; }

// The span's time of day; a negative span counts back from midnight.
struct SpanParts {
    unsigned hour, minute, second;
};
// Whole days are dropped, so 90000 seconds give 1:00:00.
SpanParts PartsOfSpan(int64_t span)
{
    if (span < 0)
        span = span % kSecondsPerDay + kSecondsPerDay;
    const int64_t hour = span / 3600 - (span / kSecondsPerDay) * 24;
    const int64_t minute = span / 60 - (span / 3600) * 60;
    const int64_t second = span - (span / 60) * 60;
    return {static_cast<unsigned>(hour), static_cast<unsigned>(minute), static_cast<unsigned>(second)};
}

// The fraction of a second is not carried into the span.
int64_t SpanOf(const ParsedTime& t) { return int64_t{t.hour} * 3600 + int64_t{t.minute} * 60 + t.second; }

CString TimeResult(int64_t span, bool twelveHour)
{
    return twelveHour ? FormatTime12Hour(span) : FormatTime24Hour(span);
}

CString AddToTime(std::u16string_view time, int64_t amount)
{
    const ParsedTime t = ParseTimeText(time);
    if (!t.valid)
        return {};
    // The result keeps the input's style: a time with a marker is written on the 12-hour clock.
    // 11:30 p.m. plus an hour is 84600 + 3600 = 88200 seconds, which wraps to 12:30:00 a.m.
    return TimeResult(SpanOf(t) + amount, t.marker != NoMarker);
}

CString SubtractFromTime(std::u16string_view time, int64_t amount)
{
    const ParsedTime t = ParseTimeText(time);
    if (!t.valid)
        return {};
    int64_t span = SpanOf(t);
    // One day is borrowed when the amount exceeds the time: 1:00 less two hours is 3600 + 86400 -
    // 7200 = 82800, or 23:00:00. Larger amounts can still leave a negative span, which PartsOfSpan
    // wraps.
    if (amount > span)
        span += kSecondsPerDay;
    return TimeResult(span - amount, t.marker != NoMarker);
}

CString MonthsMoved(std::u16string_view date, int64_t count)
{
    const ParsedDate d = ParseDateText(date);
    if (!d.valid)
        return {};
    const int64_t m = d.month + count;
    // Integer division rounds toward zero, so the negative case shifts the dividend to get the
    // floor. One month before January gives m = 0 and below = -12 / 12 = -1, hence December of the
    // previous year.
    const int64_t below = m - 1 < 0 ? (m - 12) / 12 : (m - 1) / 12;  // floor((m - 1) / 12)
    const int64_t year = d.year + below;
    const int64_t month = m - 1 - below * 12 + 1;
    // A negative year is raised to 0 because MakeDateText casts to unsigned and would print a huge
    // number.
    return MakeDateText(year < 0 ? 0 : static_cast<int>(year), static_cast<int>(month), d.day);
}

// The state table of the time scanner.
class TimeScanner {
public:
    // The scanner holds a view, so the text must outlive it. The decimal character is read once
    // and serves both before a fraction and between the letters of a marker.
    explicit TimeScanner(std::u16string_view text) : text_(text), decimal_(DecimalCharacter()) {}

    ParsedTime Scan()
    {
        size_t i = 0;
        while (i < text_.size() && text_[i] == u' ')
            ++i;
        // Each character drives one state step until a step stops the scan or the text ends.
        // Whether the time is valid then depends on the last verdict, not on the state reached.
        for (; i < text_.size() && !stop_; ++i)
            Step(text_[i]);
        if (out_.valid) {
            // The hour moves to the 24-hour clock only after the whole scan, since the marker
            // follows the digits: 12 a.m. becomes 0, 9 p.m. becomes 21 and 12 p.m. stays 12.
            if (out_.marker == MarkerAm && out_.hour == 12)
                out_.hour = 0;
            else if (out_.marker == MarkerPm && out_.hour < 12)
                out_.hour += 12;
        }
        return out_;
    }

private:
    static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool IsMarkerLetter(char16_t c) { return c == u'A' || c == u'a' || c == u'P' || c == u'p'; }

    void Stop() { stop_ = true; }
    void Valid() { out_.valid = true; }
    void Marker(char16_t c)
    {
        // The marker stays pending until its M is read, so a lone A or P never shifts the hour.
        pending_ = (c == u'A' || c == u'a') ? MarkerAm : MarkerPm;
        state_ = 10;
    }

    void Step(char16_t c)
    {
        // Meaningful only once IsDigit has accepted the character.
        const int d = c - u'0';
        switch (state_) {
        case 0:
            if (!IsDigit(c))
                return Stop();
            acc_ = d;
            state_ = 1;
            // A bare hour counts as a time only when it is the entire text, here with one digit
            // and in state 1 with two.
            if (text_.size() == 1) {
                out_.hour = d;
                Valid();
                Stop();
            }
            return;
        case 1:
            if (IsDigit(c)) {
                out_.hour = acc_ * 10 + d;
                state_ = 2;
                if (text_.size() == 2) {
                    Valid();
                    Stop();
                }
            } else if (c == u':') {
                out_.hour = acc_;
                state_ = 3;
            } else {
                Stop();
            }
            return;
        case 2:
            if (c == u':')
                state_ = 3;
            else
                Stop();
            return;
        case 3:
            if (!IsDigit(c))
                return Stop();
            acc_ = d;
            state_ = 4;
            return;
        case 4:
            if (!IsDigit(c))
                return Stop();
            // Minutes need exactly two digits, and from here on the text is a complete time if it
            // ends.
            out_.minute = acc_ * 10 + d;
            Valid();
            state_ = 5;
            return;
        case 5:
            // A further character withdraws the verdict until seconds or a full marker confirm it,
            // so 9:05 p is not valid. A character that can start neither restores it, and the rest
            // of the text is ignored.
            out_.valid = false;
            if (c == u':')
                state_ = 6;
            else if (IsMarkerLetter(c))
                Marker(c);
            else if (c == u' ')
                state_ = 9;
            else {
                Valid();
                Stop();
            }
            return;
        case 6:
            if (!IsDigit(c))
                return Stop();
            acc_ = d;
            state_ = 7;
            return;
        case 7:
            if (!IsDigit(c))
                return Stop();
            out_.second = acc_ * 10 + d;
            Valid();
            state_ = 8;
            return;
        case 8:
            if (c == decimal_)
                state_ = 14;
            else if (IsMarkerLetter(c))
                Marker(c);
            else if (c == u' ')
                state_ = 9;
            else
                Stop();
            return;
        case 9:
            if (IsMarkerLetter(c))
                Marker(c);
            else if (c != u' ') {
                Valid();
                Stop();
            }
            return;
        case 10:
        case 11:
            // State 10 follows the first marker letter and state 11 the character after it, so
            // both pm and p.m. are accepted where the decimal character is a period.
            if (c == u'M' || c == u'm') {
                out_.marker = pending_;
                Valid();
                state_ = 12;
            } else if (state_ == 10 && c == decimal_) {
                state_ = 11;
            } else {
                Stop();
            }
            return;
        case 12:
            // The closing character of a marker is optional, as the time is already valid.
            if (c == decimal_)
                state_ = 13;
            else
                Stop();
            return;
        case 13:
            Valid();
            return Stop();
        case 14:
            if (!IsDigit(c)) {
                Valid();
                return Stop();
            }
            out_.fraction = d;
            state_ = 15;
            return;
        case 15:
            if (IsDigit(c)) {
                // More digits than a whole number holds are not a time anyone writes.
                if (out_.fraction < 100000000)
                    out_.fraction = out_.fraction * 10 + d;
            } else if (c == u' ') {
                state_ = 9;
            } else if (IsMarkerLetter(c)) {
                Marker(c);
            } else {
                Valid();
                Stop();
            }
            return;
        default: Stop();
        }
    }

    std::u16string_view text_;
    char16_t decimal_;
    ParsedTime out_;
    int state_ = 0;
    int acc_ = 0;
    int pending_ = NoMarker;
    bool stop_ = false;
};

}  // namespace

CString CurrentDateText()
{
    const std::tm now = LocalNow();
    // The tm structure counts years from 1900 and months from 0.
    return MakeDateText(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
}

CString CurrentTimeText()
{
    const std::tm now = LocalNow();
    return MakeTimeText(now.tm_hour, now.tm_min, now.tm_sec);
}

// Integer division drops the last two digits of the year, so 2024 gives 2000.
int CurrentCentury() { return ((LocalNow().tm_year + 1900) / 100) * 100; }

ParsedDate ParseDateText(std::u16string_view text)
{
    ParsedDate d;
    // The length alone selects the layout: ten characters for a four-digit year, eight for a
    // two-digit one. The separator positions are not examined, so any character may stand there.
    if (text.size() == 10) {
        if (!AllDigits(text, {5, 6, 8, 9}))
            return d;
        d.month = DigitsValue(text, 5, 2);
        d.day = DigitsValue(text, 8, 2);
        if (AllDigits(text, {0, 1, 2, 3}))
            d.year = DigitsValue(text, 0, 4);
    } else if (text.size() == 8) {
        if (!AllDigits(text, {3, 4, 6, 7}))
            return d;
        d.month = DigitsValue(text, 3, 2);
        d.day = DigitsValue(text, 6, 2);
        // A two-digit year falls in the current century by the local clock: 24 read during the
        // 2000s is 2024.
        if (AllDigits(text, {0, 1}))
            d.year = CurrentCentury() + DigitsValue(text, 0, 2);
    } else {
        return d;
    }
    // The day is held to 31 for every month, not to the month's own length.
    d.valid = d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31;
    return d;
}

ParsedTime ParseTimeText(std::u16string_view text) { return TimeScanner(text).Scan(); }

// Century years count only when divisible by 400, so 1900 is not a leap year and 2000 is. Years
// below 1 are never leap.
bool IsLeapYear(int year) { return year >= 1 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

CString MakeDateText(int year, int month, int day)
{
    // The casts expect values that are not negative; callers limit the year first.
    return platform::Format(u"%04u-%02u-%02u", static_cast<unsigned>(year), static_cast<unsigned>(month),
                            static_cast<unsigned>(day));
}

int YearOfDate(std::u16string_view date)
{
    const ParsedDate d = ParseDateText(date);
    // A valid date has a year of at least 1, so 0 can only mean unreadable text.
    return d.valid ? d.year : 0;
}

int MonthOfDate(std::u16string_view date)
{
    const ParsedDate d = ParseDateText(date);
    return d.valid ? d.month : 0;
}

std::time_t DateTextToClockTime(std::u16string_view date)
{
    const ParsedDate d = ParseDateText(date);
    if (!d.valid || d.year < 1900)
        return 0;
    std::tm local{};
    local.tm_year = d.year - 1900;
    local.tm_mon = d.month - 1;
    local.tm_mday = d.day;
    // A negative flag lets mktime decide whether daylight saving time applies on that date, so the
    // result is local midnight.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // Failure is folded into 0, the same value given for unreadable dates and years before 1900.
    return t == static_cast<std::time_t>(-1) ? 0 : t;
}

// From the day count, not the local clock: the same for every date and time zone.
int WeekdayIndexOfDate(std::u16string_view date)
{
    // Without this test, unreadable text would give a day number of -366 and an index of -2
    // instead of -1.
    if (!ParseDateText(date).valid)
        return -1;
    // Day 1, 1 January of the year 1, was a Monday.
    return static_cast<int>(DayNumberOfDate(date) % 7);
}

// Sunday is 1 and Saturday 7; the -1 for unreadable text becomes 0, which the name functions test
// for.
int DayOfWeekOfDate(std::u16string_view date) { return WeekdayIndexOfDate(date) + 1; }

CString DayNameOfDate(std::u16string_view date)
{
    const int weekday = DayOfWeekOfDate(date);
    // The string ids depend on this numbering: full day names take 26025 to 26031, directly
    // followed by the short ones up to 26038.
    return weekday < 1 ? CString() : platform::LoadString(26024u + static_cast<unsigned>(weekday));
}

CString ShortDayNameOfDate(std::u16string_view date)
{
    const int weekday = DayOfWeekOfDate(date);
    return weekday < 1 ? CString() : platform::LoadString(26031u + static_cast<unsigned>(weekday));
}

CString MonthNameOfDate(std::u16string_view date)
{
    const int month = MonthOfDate(date);
    // Full month names take ids 26001 to 26012 and the short ones 26013 to 26024, just before the
    // day names.
    return month < 1 ? CString() : platform::LoadString(26000u + static_cast<unsigned>(month));
}

CString ShortMonthNameOfDate(std::u16string_view date)
{
    const int month = MonthOfDate(date);
    return month < 1 ? CString() : platform::LoadString(26012u + static_cast<unsigned>(month));
}

int DayOfYear(std::u16string_view date)
{
    const ParsedDate d = ParseDateText(date);
    if (!d.valid)
        return 0;
    int day = d.day;
    for (int m = 1; m < d.month; ++m)
        day += kMonthLengths[static_cast<size_t>(m - 1)];
    // The leap day counts only once February is past: 1 March 2024 is 1 + 31 + 28 + 1 = 61.
    if (d.month > 2 && IsLeapYear(d.year))
        ++day;
    return day;
}

int WeekOfYear(std::u16string_view date)
{
    if (!ParseDateText(date).valid)
        return 1;
    CString first(date);
    // The month starts at index 5 with a four-digit year and 3 with a two-digit one; the day
    // follows three characters later in both layouts.
    const size_t month = first.size() == 10 ? 5 : 3;
    first.replace(month, 2, u"01");
    first.replace(month + 3, 2, u"01");
    // Weeks begin on Sunday, and week 1 holds 1 January however short it is. In 2024 that day is a
    // Monday, numbered 2, so 6 January gives 6 / 7 + 1 = 1 and Sunday the 7th gives 7 / 7 + 1 = 2.
    return (DayOfYear(date) + DayOfWeekOfDate(first) - 2) / 7 + 1;
}

int64_t DayNumberOfDate(std::u16string_view date)
{
    const int64_t y = YearOfDate(date);
    const int64_t d = DayOfYear(date);
    // Counts the leap days of the years before y, as DayOfYear already includes the one in y
    // itself.
    const int64_t leapDays = (y - 1 >= 0 ? (y - 1) / 4 : (y - 4) / 4) - (y - 1) / 100 + (y - 1) / 400;
    return 365 * y + leapDays + d - 365;
}

CString DateFromDayNumber(int64_t number)
{
    if (number < 1)
        return MakeDateText(1, 1, 1);
    // Dividing by the longest year length gives a low starting guess, so the loop only has to move
    // forward.
    int64_t year = number / 366;  // never past the year sought
    // The strict comparison keeps 31 December in its own year: day 365 stays in year 1, while day
    // 366 becomes 1 January of year 2.
    while (CumulativeDays(year + 1) < number)
        ++year;
    return DateFromYearAndDay(static_cast<int>(year + 1), number - CumulativeDays(year));
}

CString DateFromYearAndDay(int year, int64_t day)
{
    int64_t y = year;
    if (day < 1)
        day = 1;
    // Days beyond the year's end carry into later years: day 400 of 2023 is day 35 of 2024, which
    // is 4 February.
    while (day > YearLength(y)) {
        day -= YearLength(y);
        ++y;
    }
    int month = 1;
    // The loop ends at December without testing it, since what remains already fits within the
    // year.
    for (; month < 12; ++month) {
        int length = kMonthLengths[static_cast<size_t>(month - 1)];
        if (month == 2 && IsLeapYear(static_cast<int>(y)))
            ++length;
        if (day <= length)
            break;
        day -= length;
    }
    return MakeDateText(static_cast<int>(y), month, static_cast<int>(day));
}

CString AddMonthsToDate(std::u16string_view date, int count) { return MonthsMoved(date, count); }

// Widening before the negation keeps the lowest int from overflowing.
CString SubtractMonthsFromDate(std::u16string_view date, int count) { return MonthsMoved(date, -int64_t{count}); }

CString AddYearsToDate(std::u16string_view date, int count)
{
    const ParsedDate d = ParseDateText(date);
    if (!d.valid)
        return {};
    // The sum is formed in 64 bits so a large count cannot overflow, and a result below 1 is
    // written as year 0.
    const int64_t year = int64_t{d.year} + count;
    return MakeDateText(year > 0 ? static_cast<int>(year) : 0, d.month, d.day);
}

CString SubtractYearsFromDate(std::u16string_view date, int count) { return AddYearsToDate(date, -count); }

CString FormatTime12Hour(int64_t span)
{
    const SpanParts p = PartsOfSpan(span);
    // Hours 0 and 12 both show as 12 and differ only in the marker; 15 shows as 3.
    const unsigned shown = p.hour == 0 ? 12 : (p.hour > 12 ? p.hour - 12 : p.hour);
    const char16_t* marker = p.hour < 12 ? u"a.m." : u"p.m.";
    return platform::Format(u"%u:%02u:%02u %s", shown, p.minute, p.second, marker);
}

CString FormatTime24Hour(int64_t span)
{
    const SpanParts p = PartsOfSpan(span);
    return platform::Format(u"%u:%02u:%02u", p.hour, p.minute, p.second);
}

int64_t TimeTextToSpan(std::u16string_view time) { return SpanOf(ParseTimeText(time)); }

CString AddTimeTexts(std::u16string_view a, std::u16string_view b)
{
    const ParsedTime first = ParseTimeText(a);
    const ParsedTime second = ParseTimeText(b);
    if (!first.valid || !second.valid)
        return {};
    // One marker in either text is enough for a 12-hour result: 1:30 pm plus 0:45 is 51300
    // seconds, or 2:15:00 p.m.
    return TimeResult(SpanOf(first) + SpanOf(second), first.marker != NoMarker || second.marker != NoMarker);
}

CString SubtractTimeTexts(std::u16string_view a, std::u16string_view b)
{
    // The difference is written on the 24-hour clock whatever the inputs used, and a negative one
    // wraps: 1:00 less 2:00 gives 23:00:00.
    return FormatTime24Hour(TimeTextToSpan(a) - TimeTextToSpan(b));
}

// The count is widened before it is multiplied, so large hour counts do not overflow an int.
CString AddHoursToTime(std::u16string_view time, int count) { return AddToTime(time, int64_t{count} * 3600); }
CString AddMinutesToTime(std::u16string_view time, int count) { return AddToTime(time, int64_t{count} * 60); }
CString AddSecondsToTime(std::u16string_view time, int count) { return AddToTime(time, count); }
CString SubtractHoursFromTime(std::u16string_view time, int count) { return SubtractFromTime(time, int64_t{count} * 3600); }
CString SubtractMinutesFromTime(std::u16string_view time, int count) { return SubtractFromTime(time, int64_t{count} * 60); }
CString SubtractSecondsFromTime(std::u16string_view time, int count) { return SubtractFromTime(time, count); }

CString MakeTimeText(int hours, int minutes, int seconds)
{
    // Parts beyond their usual range carry over: 75 minutes alone give 1:15:00.
    return FormatTime24Hour(int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds);
}

CString SecondsToTimeText(int64_t seconds) { return FormatTime24Hour(seconds); }
