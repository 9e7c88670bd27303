/*
 * Fills a date picture by parsing the date and time texts once and then walking the picture, where
 * '%' and the next character select a piece made by DatePiece and other characters are copied. The
 * length limit is kept while the text grows, so whole pieces are left out instead of being cut.
 */
#include "formula/FormatDatePicture.h"

#include "formula/CalendarClock.h"
#include "platform/text/Format.h"

namespace {

constexpr size_t kDatePictureLimit = 255;

// 11, 12 and 13 fall to the default and take "th", unlike 21, 22 and 23.
const char16_t* DaySuffix(int day)
{
    switch (day) {
    case 1: case 21: case 31: return u"st";
    case 2: case 22: return u"nd";
    case 3: case 23: return u"rd";
    default: return u"th";
    }
}

// Midnight and noon both show 12: hour 0 gives 12, 12 stays 12 and 13 gives 1.
unsigned TwelveHour(int hour)
{
    if (hour == 0)
        return 12;
    if (hour <= 12)
        return static_cast<unsigned>(hour);
    return static_cast<unsigned>(hour - 12);
}

// Keeps the texts beside their parsed forms because the name and week codes pass the text on to
// CalendarClock. The texts are views, so the caller's strings must outlive this.
struct DatePictureInputs {
    std::u16string_view dateText;
    std::u16string_view timeText;
    ParsedDate date;
    ParsedTime time;
};

// The piece of one code: nothing for a date code without a valid date or a
// time code without a valid time.
CString DatePiece(const DatePictureInputs& in, char16_t code, bool& dayWithSuffix)
{
    const ParsedDate& d = in.date;
    const ParsedTime& t = in.time;
    const auto u = [](int v) { return static_cast<unsigned>(v); };
    const bool date = d.valid;
    const bool time = t.valid;
    switch (code) {
    case u'a': return ShortDayNameOfDate(in.dateText);
    case u'b': return ShortMonthNameOfDate(in.dateText);
    case u'c': return date ? platform::Format(u"%u", u(d.month)) : CString();
    // The suffix is left to the caller, which knows how much room remains.
    case u'D': dayWithSuffix = date; return date ? platform::Format(u"%u", u(d.day)) : CString();
    case u'd': return date ? platform::Format(u"%02u", u(d.day)) : CString();
    case u'e': return date ? platform::Format(u"%u", u(d.day)) : CString();
    case u'f': return time ? platform::Format(u"%06u", u(t.fraction)) : CString();
    case u'H': return time ? platform::Format(u"%02u", u(t.hour)) : CString();
    case u'h':
    case u'I': return time ? platform::Format(u"%02u", TwelveHour(t.hour)) : CString();
    case u'i': return time ? platform::Format(u"%02u", u(t.minute)) : CString();
    case u'j': return platform::Format(u"%03u", u(DayOfYear(in.dateText)));
    case u'k': return time ? platform::Format(u"%u", u(t.hour)) : CString();
    case u'l': return time ? platform::Format(u"%u", TwelveHour(t.hour)) : CString();
    case u'M': return MonthNameOfDate(in.dateText);
    case u'm': return date ? platform::Format(u"%02u", u(d.month)) : CString();
    case u'p': return time ? CString(t.hour > 11 ? u"p.m." : u"a.m.") : CString();
    case u'r':
        return time ? platform::Format(u"%u:%02u:%02u %s", TwelveHour(t.hour), u(t.minute), u(t.second),
                                       t.hour < 12 ? u"a.m." : u"p.m.")
                    : CString();
    case u'S':
    case u's': return time ? platform::Format(u"%02u", u(t.second)) : CString();
    case u'T': return time ? CString(in.timeText) : CString();
    case u'U':
    case u'u':
    case u'V':
    case u'v': return platform::Format(u"%02u", u(WeekOfYear(in.dateText)));
    case u'W': return DayNameOfDate(in.dateText);
    case u'w': {
        const int weekday = WeekdayIndexOfDate(in.dateText);
        return weekday < 0 ? CString() : platform::Format(u"%u", u(weekday));
    }
    case u'Y': return date ? platform::Format(u"%u", u(d.year)) : CString();
    case u'y': return date ? platform::Format(u"%02u", u(d.year % 100)) : CString();
    // An unknown code stands for itself without its '%', which is also how "%%" gives one percent
    // sign.
    default: return CString(1, code);
    }
}

}  // namespace

CString FormatDatePicture(std::u16string_view date, std::u16string_view time, std::u16string_view picture)
{
    const DatePictureInputs in{date, time, ParseDateText(date), ParseTimeText(time)};
    if (picture.empty() || (!in.date.valid && !in.time.valid))
        return {};
    CString out;
    // Testing the length before each step keeps out.size() below the limit, so the unsigned
    // subtractions below cannot wrap.
    for (size_t i = 0; i < picture.size() && out.size() < kDatePictureLimit; ++i) {
        if (picture[i] != u'%') {
            out += picture[i];
            continue;
        }
        // A '%' at the very end has no code and is dropped.
        if (++i >= picture.size())
            break;
        bool dayWithSuffix = false;
        CString piece = DatePiece(in, picture[i], dayWithSuffix);
        // A piece that does not fit is skipped, but the walk goes on, so a shorter piece further
        // along may still be added.
        if (piece.size() > kDatePictureLimit - out.size())
            continue;
        // The suffix is added whole or left out: with 253 characters written, day 3 still fits as
        // "3", but "3rd" would need 256.
        if (dayWithSuffix && piece.size() + 2 <= kDatePictureLimit - out.size())
            piece += DaySuffix(in.date.day);
        out += piece;
    }
    return out;
}
