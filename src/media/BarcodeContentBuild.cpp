// The builder of structured barcode contents and the event's date text.

#include "media/BarcodeContent.h"

#include "core/NumberTexts.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"

namespace {

// Turns the fields of a content record into the text rows a 2-D barcode carries, and puts finished
// rows into an object as its runs. BuildBarcodeContentRows picks the layout by kind: vCard and
// calendar contents spread over several rows, the others fit in one. Calendar rows take their
// times from FormatEventDateTime, which splits the month/day/year text that ParseEventDateTime
// produces. The tags written here are the ones ParseBarcodeContent looks for, so a changed tag has
// to change in both places.
constexpr const char16_t* kContentKindLabels[] = {
    u"None",   u"Web Site", u"Bookmark",
    u"Phone Call", u"Send SMS", u"Send Email",
    u"vCard",  u"Geographical Coordinates", u"meCard",
    u"Calendar",
};

bool HasWebScheme(std::u16string_view url)
{
    return platform::StartsWithNoCase(url, u"http://") || platform::StartsWithNoCase(url, u"https://");
}

// Empty fields get no row, yet BEGIN and END stay, so an empty record gives two rows. At most
// seven field rows come between them, the same number ParseVCard reads; a further row kind needs
// that limit raised too.
std::vector<CString> VCardRows(const BarcodeContentRecord& r)
{
    std::vector<CString> rows{u"BEGIN:VCARD"};
    // One filled part is enough to write both, because the semicolon keeps their places: a first
    // name "F" alone gives "N:;F", which reads back with an empty last name.
    if (!r.lastName.empty() || !r.firstName.empty())
        rows.push_back(platform::FormatRuntime(u"N:%s;%s", r.lastName, r.firstName));
    if (!r.phone.empty())
        rows.push_back(u"TEL;WORK:" + r.phone);
    if (!r.cellPhone.empty())
        rows.push_back(u"TEL;CELL:" + r.cellPhone);
    if (!r.company.empty() || !r.department.empty())
        rows.push_back(platform::FormatRuntime(u"ORG:%s;%s", r.company, r.department));
    if (!r.title.empty())
        rows.push_back(u"TITLE:" + r.title);
    if (!r.email.empty())
        rows.push_back(u"EMAIL:" + r.email);
    if (!r.url.empty())
        rows.push_back(u"URL:" + r.url);
    rows.push_back(u"END:VCARD");
    return rows;
}

CString MeCardRow(const BarcodeContentRecord& r)
{
    CString row = u"MECARD:";
    if (!r.lastName.empty() || !r.firstName.empty())
        row += platform::FormatRuntime(u"N:%s,%s;", r.lastName, r.firstName);
    // ParseMeCard tries these tags once, in this same order, so the two lists have to stay in
    // step.
    const std::pair<const char16_t*, const CString*> simple[] = {
        {u"TEL:", &r.phone}, {u"EMAIL:", &r.email}, {u"URL:", &r.url}, {u"NOTE:", &r.body}};
    for (const auto& [tag, value] : simple)
        if (!value->empty())
            row += tag + *value + u";";
    // The parts are joined without padding, and the parser cuts them at fixed widths of 4, 2 and
    // 2. Month and day therefore need two digits: "1980", "03", "05" gives "BDAY:19800305;".
    if (!r.birthYear.empty() || !r.birthMonth.empty() || !r.birthDay.empty())
        row += u"BDAY:" + r.birthYear + r.birthMonth + r.birthDay + u";";
    // The parts are told apart by position alone, so empty ones still get their comma: "A" and
    // city "C" give "ADR:A,,C,,,;".
    if (!r.address1.empty() || !r.address2.empty())
        row += platform::FormatRuntime(u"ADR:%s,%s,%s,%s,%s,%s;", r.address1, r.address2, r.city, r.state, r.zip,
                                       r.country);
    // Each field has ended with its own semicolon; one more closes the card, so a filled card ends
    // in ";;" and an empty one is "MECARD:;".
    return row + u";";
}

std::vector<CString> CalendarRows(const BarcodeContentRecord& r)
{
    std::vector<CString> rows{u"BEGIN:VCALENDAR", u"BEGIN:VEVENT"};
    if (!r.subject.empty())
        rows.push_back(u"SUMMARY:" + r.subject);
    if (!r.body.empty())
        rows.push_back(u"LOCATION:" + r.body);
    // A start that came as a field reference goes back as that reference. Formatting the date
    // fields instead would freeze the value it had when parsed.
    rows.push_back(u"DTSTART:" + (!r.startAsWritten.empty()
                                      ? r.startAsWritten
                                      : FormatEventDateTime(r.startDate, r.startHour, r.startMinute, r.gmt != 0)));
    rows.push_back(u"DTEND:" + (!r.endAsWritten.empty()
                                    ? r.endAsWritten
                                    : FormatEventDateTime(r.endDate, r.endHour, r.endMinute, r.gmt != 0)));
    rows.push_back(u"END:VEVENT");
    rows.push_back(u"END:VCALENDAR");
    return rows;
}

}  // namespace

const char16_t* BarcodeContentKindLabel(int kind)
{
    // The upper bound is the last enumerator, so a kind added behind it needs a label in the table
    // and a new bound here. Other numbers give an empty label.
    return kind >= 0 && kind <= kContentCalendar ? kContentKindLabels[kind] : u"";
}

// The layout follows the `kind` argument; the record's own kind is not consulted. Unknown numbers
// give nothing, just as None does.
std::optional<std::vector<CString>> BuildBarcodeContentRows(int kind, const BarcodeContentRecord& r)
{
    switch (kind) {
    case kContentWebSite: return std::vector<CString>{HasWebScheme(r.url) ? r.url : u"http://" + r.url};
    case kContentBookmark:
        return std::vector<CString>{HasWebScheme(r.url)
                                        ? platform::FormatRuntime(u"MEBKM:TITLE:%s;URL:%s;;", r.title, r.url)
                                        : platform::FormatRuntime(u"MEBKM:TITLE:%s;URL:http://%s;;", r.title, r.url)};
    case kContentPhoneCall: return std::vector<CString>{u"TEL:" + r.phone};
    case kContentSendSms: return std::vector<CString>{platform::FormatRuntime(u"SMSTO:%s:%s", r.phone, r.message)};
    case kContentSendEmail:
        return std::vector<CString>{platform::FormatRuntime(u"SMTP:%s:%s:%s", r.email, r.subject, r.body)};
    case kContentVCard: return VCardRows(r);
    case kContentGeo: return std::vector<CString>{platform::FormatRuntime(u"GEO:%s,%s", r.latitude, r.longitude)};
    case kContentMeCard: return std::vector<CString>{MeCardRow(r)};
    case kContentCalendar: return CalendarRows(r);
    default: return std::nullopt;
    }
}

void RewriteBarcodeRuns(OCArray<text_data_record>& runs, const std::vector<CString>& rows)
{
    int16_t font = 0;
    int colour = 0;
    if (runs.GetSize() > 0) {
        // Font and colour have to be read before RemoveAll drops the run that holds them. Only the
        // low byte of the colour is kept.
        font = runs[0].fontNumber;
        colour = static_cast<int>(runs[0].colour & 0xFF);
    }
    runs.RemoveAll();
    for (size_t i = 0; i < rows.size(); ++i) {
        text_data_record run;
        run.text = rows[i];
        run.length = static_cast<uint16_t>(rows[i].size());
        // Both lengths are stored and must agree with the text: a row of 10 characters gets 10 and
        // 11.
        run.lengthPlus1 = static_cast<uint16_t>(rows[i].size() + 1);
        run.flags = text_data_record::kHardLineEnd;
        if (i == 0) {
            run.flags |= text_data_record::kSetsFont;
            run.fontNumber = font > 0 ? font : 1;
        }
        // Colour 0 counts as none, so the runs then carry no colour flag.
        if (colour > 0) {
            run.flags |= text_data_record::kSetsColour;
            run.colour = static_cast<uint32_t>(colour);
        }
        runs.Add(run);
    }
}

CString FormatEventDateTime(std::u16string_view date, std::u16string_view hourText, std::u16string_view minuteText,
                            bool gmt)
{
    unsigned number = 0;
    unsigned month = 0;
    unsigned day = 0;
    unsigned year = 0;
    int slashes = 0;
    // Each slash closes the number before it: "3/15/2024" stores month 3 at the first and day 15
    // at the second. Characters other than digits and slashes are passed over.
    for (const char16_t c : date) {
        if (c >= u'0' && c <= u'9') {
            number = number * 10 + static_cast<unsigned>(c - u'0');
        } else if (c == u'/') {
            ++slashes;
            if (slashes == 1)
                month = number;
            else if (slashes == 2)
                day = number;
            else
                year = number;
            number = 0;
        }
    }
    // The year normally has no slash behind it and is still pending when the loop ends. With a
    // third slash it was stored in the loop; with fewer than two it stays 0.
    if (slashes == 2)
        year = number;
    const auto hour = static_cast<unsigned>(TextToInt(hourText));
    const auto minute = static_cast<unsigned>(TextToInt(minuteText));
    // "3/15/2024" with "9" and "30" becomes "20240315T093000", the fixed positions from which
    // ReadEventTime cuts hour and minute.
    return platform::FormatRuntime(u"%04u%02u%02uT%02u%02u00%s", year, month, day, hour, minute,
                                   CString(gmt ? u"Z" : u""));
}
