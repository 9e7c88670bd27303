#pragma once

// Structured contents of 2-D barcodes (web addresses, contact cards,
// events, ...): the kinds, the record of one content's fields, the builder
// of its data rows, the parser that recognises a content text, and the two
// date-time routines of the event notation.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

class BarcodeFieldValues;
struct text_data_record;
template <class T>
class OCArray;

// The item positions of the templates dialog's "Type:" list.
enum BarcodeContentKind : int32_t {
    kContentNone = 0,
    kContentWebSite = 1,
    kContentBookmark = 2,
    kContentPhoneCall = 3,
    kContentSendSms = 4,
    kContentSendEmail = 5,
    kContentVCard = 6,
    kContentGeo = 7,
    kContentMeCard = 8,
    kContentCalendar = 9,
};

// The labels of the kinds, index = kind.
const char16_t* BarcodeContentKindLabel(int kind);

struct BarcodeContentRecord {
    int32_t kind = kContentNone;
    int32_t gmt = 0;  // event times are universal time ("Z")
    CString title;
    CString url;
    CString phone;
    CString cellPhone;
    CString message;
    CString email;
    CString subject;     // e-mail subject; event summary
    CString body;        // e-mail body; event location; meCard note
    CString firstName;
    CString lastName;
    CString company;
    CString department;
    CString longitude;
    CString latitude;
    CString birthDay;
    CString birthMonth;
    CString birthYear;
    CString address1;
    CString address2;
    CString city;
    CString state;
    CString zip;
    CString country;
    CString startDate;   // month/day/year
    CString startHour;
    CString startMinute;
    CString endDate;
    CString endHour;
    CString endMinute;
    CString startAsWritten;  // a field reference written in place of the start
    CString endAsWritten;

    bool operator==(const BarcodeContentRecord&) const = default;
};

// The rows of a content of `kind`; nothing for kind None.
std::optional<std::vector<CString>> BuildBarcodeContentRows(int kind, const BarcodeContentRecord& record);

// The object's runs rewritten from rows: one run a row, each ending its
// line; the first sets the font of the former first run (1 without one),
// and every run takes its colour when it had one.
void RewriteBarcodeRuns(OCArray<text_data_record>& runs, const std::vector<CString>& rows);

// Parse outcome: the kind is in the record; `refusedDate` when an event
// date or time failed its checks (the kind then stays None).
struct BarcodeContentParse {
    bool refusedDate = false;
};

// Recognises a content text and fills the record's fields of its kind.
// The start and end times are set (seconds, local time) from event dates.
BarcodeContentParse ParseBarcodeContent(BarcodeFieldValues& values, std::u16string_view text,
                                        BarcodeContentRecord& record, int64_t& start, int64_t& end);

// "%04u%02u%02uT%02u%02u00" from a month/day/year date, an hour and a
// minute text, with "Z" behind it for universal time.
CString FormatEventDateTime(std::u16string_view date, std::u16string_view hour, std::u16string_view minute,
                            bool gmt);
// The month/day/year text of a DTSTART or DTEND value; the date-time is set
// to that local time. Nothing when the date or time fails its checks.
std::optional<CString> ParseEventDateTime(std::u16string_view value, std::u16string_view hour,
                                          std::u16string_view minute, int64_t& dateTime);
