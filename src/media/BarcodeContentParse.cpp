// The parser of structured barcode contents and the event's date value.

#include <ctime>

#include "core/NumberTexts.h"
#include "media/BarcodeContent.h"
#include "media/BarcodeFieldValues.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

using Text = std::u16string_view;

// Recognises a barcode's content text by its leading tag and splits it into the record's fields.
// ParseBarcodeContent dispatches on the first letter and hands the longer notations to a parser of
// their own, which moves a position `at` forward through the text with TagAt and ReadUntil. The
// kind is the sign of success: it is reset to None first and set when a notation is recognised.
// Events go further, since ReadEventTime resolves field references through the passed
// BarcodeFieldValues before ParseEventDateTime checks the date. Fields that belong to other kinds
// keep their former contents.
constexpr size_t kContentMergeCapacity = 512;

bool TagAt(Text text, size_t at, Text tag)
{
    // substr throws for a position beyond the end, hence the check first. A position exactly at
    // the end is allowed and gives an empty rest, which matches no tag.
    return at <= text.size() && platform::StartsWithNoCase(text.substr(at), tag);
}

// From `at` up to the first of `stops` (or the end); `at` moves onto the stop.
CString ReadUntil(Text text, size_t& at, Text stops)
{
    // A position already past the end gives an empty value and is pulled back to the text's size.
    // The stop itself is not consumed, so callers can look at which one it was.
    const size_t end = at < text.size() ? text.find_first_of(stops, at) : Text::npos;
    const size_t stop = end == Text::npos ? text.size() : end;
    CString value(at < text.size() ? text.substr(at, stop - at) : Text());
    at = stop;
    return value;
}

char16_t CharAt(Text text, size_t at)
{
    // The zero character stands for "past the end", so callers can compare with a separator
    // without checking the position themselves.
    return at < text.size() ? text[at] : u'\0';
}

// A name without separator holding a blank: first name before it.
void SplitNameAtBlank(CString& firstName, CString& lastName)
{
    const size_t blank = lastName.find(u' ');
    if (blank == CString::npos)
        return;
    // The first name must be taken before the last name is cut. Only the first blank splits: "A B
    // C" gives first name "A" and last name "B C".
    firstName = lastName.substr(0, blank);
    lastName = lastName.substr(blank + 1);
}

// Expects "GEO:" at the start of `text`, so ParseVCard passes the part behind its opening row.
// "GEO:52.5,13.4" gives latitude 52.5 and longitude 13.4; a line feed right after the latitude
// leaves the longitude empty.
void ParseGeo(Text text, BarcodeContentRecord& r)
{
    r.kind = kContentGeo;
    r.latitude.clear();
    r.longitude.clear();
    size_t at = 4;
    r.latitude = ReadUntil(text, at, u",;\n");
    const char16_t separator = CharAt(text, at);
    if (separator == u',' || separator == u';') {
        ++at;
        r.longitude = ReadUntil(text, at, u"\n");
    }
}

// Title and address may come in either order, but the second is found only directly behind the
// first one's semicolon. In "MEBKM:TITLE:Shop;URL:..." the title runs from 12 to the semicolon at
// 16, and "URL:" is tested at 17.
void ParseBookmark(Text text, BarcodeContentRecord& r)
{
    r.kind = kContentBookmark;
    r.title.clear();
    r.url.clear();
    size_t at = 6;
    const auto readTagged = [&](Text tag, CString& field) {
        at += tag.size();
        field = ReadUntil(text, at, u";");
        if (at < text.size())
            ++at;
    };
    if (TagAt(text, at, u"TITLE:")) {
        readTagged(u"TITLE:", r.title);
        if (TagAt(text, at, u"URL:"))
            readTagged(u"URL:", r.url);
    } else if (TagAt(text, at, u"URL:")) {
        readTagged(u"URL:", r.url);
        if (TagAt(text, at, u"TITLE:"))
            readTagged(u"TITLE:", r.title);
    }
}

// Goes through the card once, trying the tags in the order N, TEL, EMAIL, URL, NOTE, BDAY, ADR. An
// absent tag costs nothing and leaves its field empty, but one that comes earlier than this order
// is not tried again.
void ParseMeCard(Text text, BarcodeContentRecord& r)
{
    r.kind = kContentMeCard;
    for (CString* field : {&r.firstName, &r.lastName, &r.phone, &r.email, &r.url, &r.body, &r.birthYear,
                           &r.birthMonth, &r.birthDay, &r.address1, &r.address2, &r.city, &r.state, &r.zip,
                           &r.country})
        field->clear();
    // The length of "MECARD:". The caller has tested only six characters, so this may lie past the
    // end, which the helpers tolerate.
    size_t at = 7;
    // Searches on from wherever the value stopped, so what is left of a field behind a line feed
    // is skipped as well. Without a further semicolon the position goes to the end and no later
    // tag matches.
    const auto pastSemicolon = [&] {
        const size_t semicolon = at < text.size() ? text.find(u';', at) : Text::npos;
        at = semicolon == Text::npos ? text.size() : semicolon + 1;
    };
    if (TagAt(text, at, u"N:")) {
        at += 2;
        r.lastName = ReadUntil(text, at, u",;\n");
        const char16_t separator = CharAt(text, at);
        if (separator == u',' || separator == u';') {
            ++at;
            r.firstName = ReadUntil(text, at, u";");
        } else if (separator == u'\n') {
            SplitNameAtBlank(r.firstName, r.lastName);
        }
        pastSemicolon();
    }
    const std::pair<Text, CString*> simple[] = {
        {u"TEL:", &r.phone}, {u"EMAIL:", &r.email}, {u"URL:", &r.url}, {u"NOTE:", &r.body}};
    for (const auto& [tag, field] : simple) {
        if (!TagAt(text, at, tag))
            continue;
        at += tag.size();
        *field = ReadUntil(text, at, u";");
        pastSemicolon();
    }
    if (TagAt(text, at, u"BDAY:")) {
        at += 5;
        const CString value = ReadUntil(text, at, u";");
        // Each part needs its full width, so a shorter date fills what it has: "198003" gives the
        // year and month and leaves the day empty.
        if (value.size() >= 4)
            r.birthYear = value.substr(0, 4);
        if (value.size() >= 6)
            r.birthMonth = value.substr(4, 2);
        if (value.size() >= 8)
            r.birthDay = value.substr(6, 2);
        pastSemicolon();
    }
    if (TagAt(text, at, u"ADR:")) {
        at += 4;
        CString* parts[] = {&r.address1, &r.address2, &r.city, &r.state, &r.zip, &r.country};
        for (CString* part : parts) {
            *part = ReadUntil(text, at, u",;");
            // Anything but a comma ends the address, and the parts not reached stay empty:
            // "ADR:A,B;" fills the two address lines only.
            if (CharAt(text, at) != u',')
                break;
            ++at;
        }
    }
}

// Returns whether anything was recognised, and sets the kind in the same cases. The fields are
// cleared before the rows are looked at, so they end up empty even when no row is known.
bool ParseVCard(Text text, BarcodeContentRecord& r)
{
    // Skips "BEGIN:VCARD" and its line feed, 11 + 1 characters.
    const Text rest = text.size() > 12 ? text.substr(12) : Text();
    // A position wrapped in a card is treated as a plain geographical content, and the kind
    // becomes Geo rather than vCard.
    if (TagAt(rest, 0, u"GEO:")) {
        ParseGeo(rest, r);
        return true;
    }
    for (CString* field :
         {&r.firstName, &r.lastName, &r.phone, &r.cellPhone, &r.company, &r.department, &r.title, &r.email, &r.url})
        field->clear();
    size_t at = 0;
    bool recognised = false;
    // Seven is the number of field rows the builder can write. Rows may come in any order; a
    // repeated one counts towards the seven and replaces the earlier value. The first unknown row,
    // normally "END:VCARD", ends the loop.
    for (int line = 0; line < 7 && at < rest.size(); ++line) {
        size_t end = rest.find(u'\n', at);
        end = end == Text::npos ? rest.size() : end;
        const Text row = rest.substr(at, end - at);
        // The upper-case copy serves for comparing tags only. Values are cut from `row`, so they
        // keep their case.
        const CString upper = platform::ToUpper(row);
        const auto valueAfter = [&](Text tag) { return CString(row.substr(tag.size())); };
        if (upper.starts_with(u"N:")) {
            size_t pos = 2;
            r.lastName = ReadUntil(row, pos, u",;");
            // A position inside the row means a separator was found: "N:L;F" gives last name "L"
            // and first name "F". Otherwise the whole name was read and may still be split at a
            // blank.
            if (pos < row.size())
                r.firstName = row.substr(pos + 1);
            else
                SplitNameAtBlank(r.firstName, r.lastName);
        } else if (upper.starts_with(u"TEL;CELL:")) {
            r.cellPhone = valueAfter(u"TEL;CELL:");
        } else if (upper.starts_with(u"TEL;WORK:")) {
            r.phone = valueAfter(u"TEL;WORK:");
        } else if (upper.starts_with(u"ORG:")) {
            size_t pos = 4;
            r.company = ReadUntil(row, pos, u";");
            if (pos < row.size())
                r.department = row.substr(pos + 1);
        } else if (upper.starts_with(u"TITLE:")) {
            r.title = valueAfter(u"TITLE:");
        } else if (upper.starts_with(u"EMAIL:")) {
            r.email = valueAfter(u"EMAIL:");
        } else if (upper.starts_with(u"URL:")) {
            r.url = valueAfter(u"URL:");
        } else {
            break;
        }
        recognised = true;
        // Steps over the line feed. Behind a last row without one this lies past the end, which
        // stops the loop.
        at = end + 1;
    }
    if (recognised)
        r.kind = kContentVCard;
    return recognised;
}

// A value up to ';' or a line feed; past the terminator, and past a ';'
// that directly follows a line feed.
CString ReadEventValue(Text text, size_t& at)
{
    CString value = ReadUntil(text, at, u";\n");
    if (at < text.size()) {
        // The terminator is noted before the position moves, since the extra semicolon is skipped
        // only behind a line feed.
        const bool lineFeed = text[at] == u'\n';
        ++at;
        if (lineFeed && CharAt(text, at) == u';')
            ++at;
    }
    return value;
}

// Unlike the other event values, a location may run over several lines. A semicolon ends it, or a
// line feed with the next row's tag behind it; other line feeds become CR LF. "Hall\nRoom
// 2\nDTSTART:" gives "Hall\r\nRoom 2" and leaves the position on the "D", where ParseEvent goes
// on.
CString ReadLocation(Text text, size_t& at)
{
    CString body;
    while (at < text.size()) {
        const char16_t c = text[at];
        if (c == u';') {
            ++at;
            break;
        }
        if (c == u'\n') {
            ++at;
            if (CharAt(text, at) == u';')
                ++at;
            const Text next = text.substr(std::min(at, text.size()), 3);
            if (next == u"DTS" || next == u"DTE" || next == u"END")
                break;
            body += u"\r\n";
            continue;
        }
        body += c;
        ++at;
    }
    return body;
}

// One DTSTART or DTEND value into its fields; false when its date is refused.
bool ReadEventTime(BarcodeFieldValues& values, const CString& asRead, CString& date, CString& hour, CString& minute,
                   CString& asWritten, int32_t* gmt, int64_t& dateTime)
{
    // Works on a copy because both calls pass the same field as `asRead` and `date`. The reference
    // is likewise saved in `asWritten` before `date` is overwritten further down.
    CString value = asRead;
    // A field reference has no digits to check, so its merged value is used for the date and time,
    // while the reference itself is kept for rebuilding the rows.
    if (!FirstFieldReferenceName(asRead).empty()) {
        value = values.Merge(asRead, kContentMergeCapacity, nullptr);
        asWritten = asRead;
    }
    // Only the start passes a flag, so its ending decides for the whole event. An empty value
    // counts as universal time.
    if (gmt)
        *gmt = value.empty() || value.back() == u'Z' ? 1 : 0;
    // In "20240315T093000Z" the hour stands at 9 and the minute at 11. Both have to be cut before
    // the date is parsed, which takes them as arguments; a shorter value leaves them as the caller
    // cleared them.
    if (value.size() >= 13)
        minute = value.substr(11, 2);
    if (value.size() >= 11)
        hour = value.substr(9, 2);
    // A value too short for a date is accepted unchecked: the field keeps the text as read and the
    // date-time is not touched.
    if (value.size() >= 8) {
        const auto parsed = ParseEventDateTime(value, hour, minute, dateTime);
        if (!parsed)
            return false;
        date = *parsed;
    }
    return true;
}

BarcodeContentParse ParseEvent(BarcodeFieldValues& values, Text text, BarcodeContentRecord& r, int64_t& start,
                               int64_t& end)
{
    constexpr size_t kEventAt = 16;  // "BEGIN:VCALENDAR" and its line feed
    if (!TagAt(text, kEventAt, u"BEGIN:VEVENT"))
        return {};
    // Skips "BEGIN:VEVENT" and its line feed, 12 + 1 characters. From here the rows are tried once
    // each in the builder's order: summary, location, start, end. A missing row is passed over.
    const Text rest = text.size() > kEventAt + 13 ? text.substr(kEventAt + 13) : Text();
    r.subject.clear();
    r.body.clear();
    size_t at = 0;
    if (TagAt(rest, at, u"SUMMARY:")) {
        at += 8;
        r.subject = ReadEventValue(rest, at);
    }
    if (TagAt(rest, at, u"LOCATION:")) {
        at += 9;
        r.body = ReadLocation(rest, at);
    }
    r.startDate.clear();
    r.startAsWritten.clear();
    if (TagAt(rest, at, u"DTSTART:")) {
        at += 8;
        r.startDate = ReadEventValue(rest, at);
        r.startHour.clear();
        r.startMinute.clear();
        // Leaving here reports the refused date, and the kind is still None because it is set only
        // after both times have passed. Fields read up to this point stay filled.
        if (!ReadEventTime(values, r.startDate, r.startDate, r.startHour, r.startMinute, r.startAsWritten, &r.gmt,
                           start))
            return {true};
    }
    r.endDate.clear();
    r.endAsWritten.clear();
    if (TagAt(rest, at, u"DTEND:")) {
        at += 6;
        r.endDate = ReadEventValue(rest, at);
        r.endHour.clear();
        r.endMinute.clear();
        // When the end is refused, `start` may already hold the new time, so callers should look
        // at the result before using either.
        if (!ReadEventTime(values, r.endDate, r.endDate, r.endHour, r.endMinute, r.endAsWritten, nullptr, end))
            return {true};
    }
    r.kind = kContentCalendar;
    return {};
}

}  // namespace

// Tags are compared without regard to case, and the first letter is raised for the same reason. A
// text that fits no notation leaves the kind at None and reports no refused date.
BarcodeContentParse ParseBarcodeContent(BarcodeFieldValues& values, std::u16string_view text,
                                        BarcodeContentRecord& r, int64_t& start, int64_t& end)
{
    r.kind = kContentNone;
    if (text.empty())
        return {};
    switch (platform::ToUpper(text.substr(0, 1))[0]) {
    case u'H':
        if (TagAt(text, 0, u"http://") || TagAt(text, 0, u"https://")) {
            r.kind = kContentWebSite;
            // The address keeps its scheme, so the builder writes it back unchanged.
            r.url = CString(text);
        }
        break;
    case u'T':
        if (TagAt(text, 0, u"TEL:")) {
            r.kind = kContentPhoneCall;
            r.phone = CString(text.substr(4));
        }
        break;
    case u'S':
        if (TagAt(text, 0, u"SMSTO:")) {
            r.kind = kContentSendSms;
            size_t at = 6;
            // Only the first colon separates, so the message may contain more: "SMSTO:5:a:b" gives
            // phone "5" and message "a:b".
            r.phone = ReadUntil(text, at, u":");
            r.message = at < text.size() ? CString(text.substr(at + 1)) : CString();
        } else if (TagAt(text, 0, u"SMTP:")) {
            r.kind = kContentSendEmail;
            size_t at = 5;
            r.email = ReadUntil(text, at, u":");
            r.subject.clear();
            r.body.clear();
            if (at < text.size()) {
                ++at;
                // The subject ends at the next colon and the body takes all that follows, further
                // colons included. A text that ends early leaves the remaining parts empty.
                r.subject = ReadUntil(text, at, u":");
                if (at < text.size())
                    r.body = CString(text.substr(at + 1));
            }
        }
        break;
    case u'G':
        if (TagAt(text, 0, u"GEO:"))
            ParseGeo(text, r);
        break;
    case u'M':
        if (TagAt(text, 0, u"MEBKM:"))
            ParseBookmark(text, r);
        else if (TagAt(text, 0, u"MECARD"))
            ParseMeCard(text, r);
        break;
    case u'B':
        if (TagAt(text, 0, u"BEGIN:VCARD") && !TagAt(text, 0, u"BEGIN:VCALENDAR"))
            ParseVCard(text, r);
        else if (TagAt(text, 0, u"BEGIN:VCALENDAR"))
            return ParseEvent(values, text, r, start, end);
        break;
    default:
        break;
    }
    return {};
}

std::optional<CString> ParseEventDateTime(std::u16string_view value, std::u16string_view hourText,
                                          std::u16string_view minuteText, int64_t& dateTime)
{
    // Stops at the end of the value, so missing digits make the number smaller: "2024" alone gives
    // month 0, which the range check refuses.
    const auto digits = [&](size_t first, size_t count) {
        int number = 0;
        for (size_t i = first; i < first + count && i < value.size(); ++i)
            number = number * 10 + (static_cast<int>(value[i]) - u'0');
        return number;
    };
    const int year = digits(0, 4);
    const int month = digits(4, 2);
    const int day = digits(6, 2);
    const int hour = TextToInt(hourText);
    const int minute = TextToInt(minuteText);
    // The ranges are checked before mktime, which would otherwise carry an hour of 25 into the
    // next day instead of failing. A "Z" behind the value plays no part here.
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving time applies on that date; 0
    // would declare that it does not.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    // Written only once everything has passed, so a refused value leaves the caller's time as it
    // was.
    dateTime = static_cast<int64_t>(seconds);
    // Month and day are not padded: "20240315" gives "3/15/2024", the order FormatEventDateTime
    // takes apart again.
    return platform::FormatRuntime(u"%u/%u/%u", static_cast<unsigned>(month), static_cast<unsigned>(day),
                                   static_cast<unsigned>(year));
}
