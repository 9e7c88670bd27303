// The notation of structured 2-D barcode contents: parsing a table of
// content texts, building rows, and the round trip of every kind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/BarcodeContent.h"
#include "media/BarcodeFieldValues.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/Utf.h"

namespace {

// Field values of a record: "$$START." is the 15th of January 2024, 10:30 UTC.
class EventFieldValues : public BarcodeFieldValues {
public:
    // Swaps the first "$$START." in the text for an event start the parser can read and leaves
    // other text as it is, so a test can follow one field reference without a real record. A
    // further reference in the same text would stay unreplaced.
    CString Merge(std::u16string_view text, size_t, bool* unresolved) override
    {
        if (unresolved)
            *unresolved = false;
        CString merged(text);
        const size_t at = merged.find(u"$$START.");
        if (at != CString::npos)
            merged.replace(at, 8, u"20240115T103000");
        return merged;
    }
};

// Puts the rows into the single text that Parse takes, with a line feed between rows and none
// after the last: {a, b} becomes a, line feed, b. An empty list gives an empty text, and one row
// comes out unchanged, which is what the one-line kinds such as TEL: need.
CString Joined(const std::vector<CString>& rows)
{
    CString text;
    for (size_t i = 0; i < rows.size(); ++i)
        text += (i ? u"\n" : u"") + rows[i];
    return text;
}

struct Parsed {
    BarcodeContentRecord record;
    BarcodeContentParse result;
};

// Reads one text into a fresh record, so no field can come from an earlier text. The test of a
// record used twice therefore calls ParseBarcodeContent itself.
Parsed Parse(std::u16string_view text)
{
    EventFieldValues values;
    Parsed parsed;
    // The parser writes both times through references, so the variables must exist even though
    // their values are dropped here.
    int64_t start = 0;
    int64_t end = 0;
    parsed.result = ParseBarcodeContent(values, text, parsed.record, start, end);
    return parsed;
}

TEST(BarcodeContentParser, RecognisesEachNotationByItsRules)
{
    // Each row lists just the fields it is about, as pointers to members with the value expected;
    // other fields are not looked at, and rows with an empty list check the kind alone. The start
    // "20240115T103000Z" must come out as "1/15/2024", "10" and "30", while the bare "2024" is
    // kept as it stands and is no refused date.
    const struct {
        const char* name;
        std::u16string text;
        int kind;
        std::vector<std::pair<CString BarcodeContentRecord::*, std::u16string>> fields;
    } cases[] = {
        {"web", u"HTTPS://Example.org/a", kContentWebSite, {{&BarcodeContentRecord::url, u"HTTPS://Example.org/a"}}},
        {"no scheme is no web site", u"hello", kContentNone, {}},
        {"phone in any case", u"tel:5", kContentPhoneCall, {{&BarcodeContentRecord::phone, u"5"}}},
        {"phone empty", u"TEL:", kContentPhoneCall, {{&BarcodeContentRecord::phone, u""}}},
        {"sms keeps later colons", u"smsto:123:Hi: there", kContentSendSms,
         {{&BarcodeContentRecord::phone, u"123"}, {&BarcodeContentRecord::message, u"Hi: there"}}},
        {"e-mail without body", u"SMTP:a:b", kContentSendEmail,
         {{&BarcodeContentRecord::email, u"a"}, {&BarcodeContentRecord::subject, u"b"},
          {&BarcodeContentRecord::body, u""}}},
        {"geo with semicolon", u"GEO:1.5;2.5", kContentGeo,
         {{&BarcodeContentRecord::latitude, u"1.5"}, {&BarcodeContentRecord::longitude, u"2.5"}}},
        {"bookmark url first", u"MEBKM:URL:http://x.org;TITLE:Home;;", kContentBookmark,
         {{&BarcodeContentRecord::url, u"http://x.org"}, {&BarcodeContentRecord::title, u"Home"}}},
        {"vcard names", u"BEGIN:VCARD\nN:Smith;John\nEND:VCARD", kContentVCard,
         {{&BarcodeContentRecord::lastName, u"Smith"}, {&BarcodeContentRecord::firstName, u"John"}}},
        {"vcard name with a blank", u"BEGIN:VCARD\nN:John Smith\nEND:VCARD", kContentVCard,
         {{&BarcodeContentRecord::firstName, u"John"}, {&BarcodeContentRecord::lastName, u"Smith"}}},
        {"vcard version line stops reading", u"BEGIN:VCARD\nVERSION:3.0\nN:A;B\nEND:VCARD", kContentNone, {}},
        {"vcard lower-case tags", u"BEGIN:VCARD\norg:Acme;Sales\nEND:VCARD", kContentVCard,
         {{&BarcodeContentRecord::company, u"Acme"}, {&BarcodeContentRecord::department, u"Sales"}}},
        {"vcard geo", u"BEGIN:VCARD\nGEO:1,2", kContentGeo,
         {{&BarcodeContentRecord::latitude, u"1"}, {&BarcodeContentRecord::longitude, u"2"}}},
        {"mecard out of order", u"MECARD:TEL:1;N:A,B;;", kContentMeCard,
         {{&BarcodeContentRecord::phone, u"1"}, {&BarcodeContentRecord::lastName, u""}}},
        {"mecard birthday", u"MECARD:BDAY:19840507;;", kContentMeCard,
         {{&BarcodeContentRecord::birthYear, u"1984"}, {&BarcodeContentRecord::birthMonth, u"05"},
          {&BarcodeContentRecord::birthDay, u"07"}}},
        {"mecard short address", u"MECARD:ADR:1 Main St,,Springfield;;", kContentMeCard,
         {{&BarcodeContentRecord::address1, u"1 Main St"}, {&BarcodeContentRecord::city, u"Springfield"},
          {&BarcodeContentRecord::zip, u""}}},
        {"event in universal time",
         u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:Party\nDTSTART:20240115T103000Z\nEND:VEVENT\nEND:VCALENDAR",
         kContentCalendar,
         {{&BarcodeContentRecord::subject, u"Party"}, {&BarcodeContentRecord::startDate, u"1/15/2024"},
          {&BarcodeContentRecord::startHour, u"10"}, {&BarcodeContentRecord::startMinute, u"30"}}},
        {"location over two lines",
         u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nLOCATION:Hall\nRoom 2\nDTSTART:2024\nEND:VEVENT", kContentCalendar,
         {{&BarcodeContentRecord::body, u"Hall\r\nRoom 2"}, {&BarcodeContentRecord::startDate, u"2024"}}},
        {"event needs its VEVENT", u"BEGIN:VCALENDAR\nBEGIN:VTODO\nEND:VCALENDAR", kContentNone, {}},
        {"unknown first letter", u"xyz", kContentNone, {}},
        {"empty", u"", kContentNone, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed parsed = Parse(c.text);
        // A text that is not recognised also ends as kContentNone, so this tells the two reasons
        // apart: no row here may fail because of its date.
        EXPECT_FALSE(parsed.result.refusedDate);
        EXPECT_EQ(parsed.record.kind, c.kind);
        for (const auto& [field, value] : c.fields)
            EXPECT_EQ(platform::Utf16ToUtf8(parsed.record.*field), platform::Utf16ToUtf8(value));
    }
}

TEST(BarcodeContentParser, UniversalTimeFollowsTheStartValue)
{
    // Wraps a start value in the smallest event, without an end line, so gmt can only come from
    // the final Z of the start. The view becomes a CString first, because + joins strings and
    // literals but not a literal and a view.
    const auto event = [](std::u16string_view start) {
        return Parse(u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:" + CString(start) + u"\nEND:VEVENT\nEND:VCALENDAR");
    };
    EXPECT_EQ(event(u"20240115T103000Z").record.gmt, 1);
    EXPECT_EQ(event(u"20240115T103000").record.gmt, 0);
}

TEST(BarcodeContentParser, AnImpossibleDateIsRefusedAndTheKindStaysNone)
{
    // One value for each part that can be out of range: month 13, the year 1899, day 32 and hour
    // 25. The other parts of each value are valid, so the refusal must come from that one.
    for (const std::u16string_view value : {u"20241301T1000", u"18991231T1000", u"20240132T1000", u"20240115T2500"}) {
        const Parsed parsed =
            Parse(u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nSUMMARY:x\nDTSTART:" + CString(value) + u"\nEND:VEVENT");
        EXPECT_TRUE(parsed.result.refusedDate) << platform::Utf16ToUtf8(value);
        EXPECT_EQ(parsed.record.kind, kContentNone);
        EXPECT_EQ(parsed.record.subject, u"x");  // what was read before stays
    }
}

TEST(BarcodeContentParser, AFieldReferenceStartIsKeptAsWrittenAndDroppedWhenTheNextHasNone)
{
    // One record serves both calls on purpose: the second start has no field reference, and the
    // parser must then clear startAsWritten itself. With a fresh record the check would pass
    // without that.
    BarcodeContentRecord record;
    EventFieldValues values;
    int64_t start = 0;
    int64_t end = 0;
    // Merge turns the reference into 20240115T103000, from which startDate becomes 1/15/2024,
    // while the text before merging goes into startAsWritten for the builder.
    ParseBarcodeContent(values, u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:$$START.\nEND:VEVENT", record, start, end);
    EXPECT_EQ(record.kind, kContentCalendar);
    EXPECT_EQ(record.startAsWritten, u"$$START.");
    EXPECT_EQ(record.startDate, u"1/15/2024");
    EXPECT_NE(start, 0);
    const auto rows = BuildBarcodeContentRows(record.kind, record);
    ASSERT_TRUE(rows);
    // Index 2 is the start line in an event without subject and body. The builder prefers
    // startAsWritten to the date fields, so the reference survives being read and written.
    EXPECT_EQ((*rows)[2], u"DTSTART:$$START.");

    ParseBarcodeContent(values, u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:20230302T0405\nEND:VEVENT", record, start,
                        end);
    EXPECT_TRUE(record.startAsWritten.empty());
    EXPECT_EQ(BuildBarcodeContentRows(record.kind, record)->at(2), u"DTSTART:20230302T040500");
}

TEST(BarcodeContentBuilder, WritesTheRowsOfEachKind)
{
    BarcodeContentRecord r;
    r.url = u"example.org";
    r.title = u"Home";
    EXPECT_EQ(BuildBarcodeContentRows(kContentWebSite, r)->at(0), u"http://example.org");
    EXPECT_EQ(BuildBarcodeContentRows(kContentBookmark, r)->at(0), u"MEBKM:TITLE:Home;URL:http://example.org;;");
    r.url = u"HTTPS://Example.org";
    EXPECT_EQ(BuildBarcodeContentRows(kContentWebSite, r)->at(0), u"HTTPS://Example.org");
    const BarcodeContentRecord empty;
    EXPECT_EQ(BuildBarcodeContentRows(kContentPhoneCall, empty)->at(0), u"TEL:");
    EXPECT_EQ(BuildBarcodeContentRows(kContentGeo, empty)->at(0), u"GEO:,");
    EXPECT_EQ(BuildBarcodeContentRows(kContentMeCard, empty)->at(0), u"MECARD:;");
    EXPECT_EQ(*BuildBarcodeContentRows(kContentVCard, empty), (std::vector<CString>{u"BEGIN:VCARD", u"END:VCARD"}));
    const auto event = BuildBarcodeContentRows(kContentCalendar, empty);
    EXPECT_EQ(event->at(2), u"DTSTART:00000000T000000");
    BarcodeContentRecord universal;
    universal.gmt = 1;
    // The one gmt flag governs both rows: index 3 is the end, and it gets its Z as well.
    EXPECT_EQ(BuildBarcodeContentRows(kContentCalendar, universal)->at(3), u"DTEND:00000000T000000Z");
    // No kind means no rows at all, an empty optional and not an empty list, so a caller has to
    // test the result before using it.
    EXPECT_FALSE(BuildBarcodeContentRows(kContentNone, r));
}

TEST(BarcodeContentBuilder, RunsAreOneARowWithTheFormerFontAndColour)
{
    OCArray<text_data_record> runs;
    text_data_record first;
    first.fontNumber = 4;
    first.colour = 3;
    first.text = u"old";
    runs.Add(first);
    // The list is rewritten in place, one run for a row, so the font and colour have to be taken
    // from the old first run before it goes.
    RewriteBarcodeRuns(runs, {u"BEGIN:VCARD", u"END:VCARD"});
    ASSERT_EQ(runs.GetSize(), 2);
    EXPECT_EQ(runs[0].flags, text_data_record::kHardLineEnd | text_data_record::kSetsFont |
                                 text_data_record::kSetsColour);
    EXPECT_EQ(runs[0].fontNumber, 4);
    EXPECT_EQ(runs[1].flags, text_data_record::kHardLineEnd | text_data_record::kSetsColour);
    EXPECT_EQ(runs[1].length, 9);
    EXPECT_EQ(runs[1].lengthPlus1, 10);

    OCArray<text_data_record> none;
    RewriteBarcodeRuns(none, {u"TEL:1"});
    // With no former run to take from, font 1 is used and no colour is set, so kSetsColour must be
    // absent.
    EXPECT_EQ(none[0].fontNumber, 1);
    EXPECT_EQ(none[0].flags, text_data_record::kHardLineEnd | text_data_record::kSetsFont);
}

TEST(BarcodeContent, EveryKindRoundTripsThroughItsRows)
{
    BarcodeContentRecord full;
    full.title = u"Boss";
    full.url = u"http://acme.example";
    full.phone = u"555-0100";
    full.cellPhone = u"555-0199";
    full.message = u"See you: soon";
    full.email = u"jane@acme.example";
    full.subject = u"Lunch";
    full.body = u"Main hall";
    full.firstName = u"Jane";
    full.lastName = u"Doe";
    full.company = u"Acme";
    full.department = u"Sales";
    full.longitude = u"-0.1276";
    full.latitude = u"51.5072";
    full.birthDay = u"07";
    full.birthMonth = u"05";
    full.birthYear = u"1984";
    full.address1 = u"1 Main St";
    full.address2 = u"Floor 2";
    full.city = u"Springfield";
    full.state = u"IL";
    full.zip = u"62701";
    full.country = u"USA";
    full.startDate = u"1/15/2024";
    full.startHour = u"10";
    full.startMinute = u"30";
    full.endDate = u"1/15/2024";
    full.endHour = u"11";
    full.endMinute = u"45";
    // gmt is a number and cannot stand in the field table below; the comparison of the rows covers
    // it, because the Z has to be written again.
    full.gmt = 1;

    // The fields each kind writes and so reads back.
    using F = CString BarcodeContentRecord::*;
    const struct {
        int kind;
        std::vector<F> fields;
    } kinds[] = {
        {kContentWebSite, {&BarcodeContentRecord::url}},
        {kContentBookmark, {&BarcodeContentRecord::title, &BarcodeContentRecord::url}},
        {kContentPhoneCall, {&BarcodeContentRecord::phone}},
        {kContentSendSms, {&BarcodeContentRecord::phone, &BarcodeContentRecord::message}},
        {kContentSendEmail, {&BarcodeContentRecord::email, &BarcodeContentRecord::subject, &BarcodeContentRecord::body}},
        {kContentVCard,
         {&BarcodeContentRecord::firstName, &BarcodeContentRecord::lastName, &BarcodeContentRecord::phone,
          &BarcodeContentRecord::cellPhone, &BarcodeContentRecord::company, &BarcodeContentRecord::department,
          &BarcodeContentRecord::title, &BarcodeContentRecord::email, &BarcodeContentRecord::url}},
        {kContentGeo, {&BarcodeContentRecord::latitude, &BarcodeContentRecord::longitude}},
        {kContentMeCard,
         {&BarcodeContentRecord::firstName, &BarcodeContentRecord::lastName, &BarcodeContentRecord::phone,
          &BarcodeContentRecord::email, &BarcodeContentRecord::url, &BarcodeContentRecord::body,
          &BarcodeContentRecord::birthYear, &BarcodeContentRecord::birthMonth, &BarcodeContentRecord::birthDay,
          &BarcodeContentRecord::address1, &BarcodeContentRecord::address2, &BarcodeContentRecord::city,
          &BarcodeContentRecord::state, &BarcodeContentRecord::zip, &BarcodeContentRecord::country}},
        {kContentCalendar,
         {&BarcodeContentRecord::subject, &BarcodeContentRecord::body, &BarcodeContentRecord::startDate,
          &BarcodeContentRecord::startHour, &BarcodeContentRecord::startMinute, &BarcodeContentRecord::endDate,
          &BarcodeContentRecord::endHour, &BarcodeContentRecord::endMinute}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(platform::Utf16ToUtf8(BarcodeContentKindLabel(k.kind)));
        const auto rows = BuildBarcodeContentRows(k.kind, full);
        ASSERT_TRUE(rows);
        const Parsed parsed = Parse(Joined(*rows));
        ASSERT_EQ(parsed.record.kind, k.kind);
        for (const F field : k.fields)
            EXPECT_EQ(platform::Utf16ToUtf8(parsed.record.*field), platform::Utf16ToUtf8(full.*field));
        // Built again from what was read, the rows are the same.
        EXPECT_EQ(BuildBarcodeContentRows(k.kind, parsed.record), rows);
    }
}

// Every prefix of every kind's content, and a few damaged ones: a kind or
// None, never a read past the text.
TEST(BarcodeContentParser, CutOrDamagedNotationIsReadSafely)
{
    BarcodeContentRecord full;
    full.title = u"T";
    full.url = u"u.org";
    full.phone = u"1";
    full.email = u"e@x";
    full.firstName = u"F";
    full.lastName = u"L";
    full.birthYear = u"2000";
    full.address1 = u"A";
    full.startDate = u"1/2/2024";
    full.endDate = u"1/2/2024";
    full.body = u"B";
    // Counts through the kinds by number, so they must lie without gaps between kContentWebSite
    // and kContentCalendar and each must have rows, because the result is dereferenced unchecked.
    // A new kind beyond kContentCalendar needs the bound moved here and in the check below.
    for (int kind = kContentWebSite; kind <= kContentCalendar; ++kind) {
        const CString text = Joined(*BuildBarcodeContentRows(kind, full));
        for (size_t cut = 0; cut <= text.size(); ++cut) {
            const Parsed parsed = Parse(std::u16string_view(text).substr(0, cut));
            EXPECT_GE(parsed.record.kind, kContentNone);
            EXPECT_LE(parsed.record.kind, kContentCalendar);
        }
    }
    // Nothing is compared here; each text only has to be read to its end without a crash. Among
    // them are a birthday with 2 of its 8 digits, an address of eight parts for six fields, and a
    // start of letters in place of digits.
    for (const std::u16string_view damaged :
         {u"MECARD", u"MECARD:N:", u"MECARD:BDAY:19;", u"MECARD:ADR:a,b,c,d,e,f,g,h;", u"BEGIN:VCARD",
          u"BEGIN:VCARD\n", u"BEGIN:VCALENDAR", u"BEGIN:VCALENDAR\nBEGIN:VEVENT", u"BEGIN:VCALENDAR\nBEGIN:VEVENT\n",
          u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nLOCATION:\n;\n;", u"BEGIN:VCALENDAR\nBEGIN:VEVENT\nDTSTART:ABCDEFGHIJKLMNOP",
          u"SMTP:", u"SMSTO:", u"GEO:;", u"MEBKM:TITLE:", u"MEBKM:URL:", u"h"})
        Parse(damaged);
}

TEST(BarcodeContent, EventDateTextsGoBothWays)
{
    EXPECT_EQ(FormatEventDateTime(u"1/15/2024", u"9", u"5", false), u"20240115T090500");
    EXPECT_EQ(FormatEventDateTime(u"12/31/1999", u"23", u"59", true), u"19991231T235900Z");
    EXPECT_EQ(FormatEventDateTime(u"", u"x", u"", false), u"00000000T000000");
    int64_t when = 0;
    // The hour and minute come as separate texts beside the date, and the combined moment goes
    // into when. Month 13 below gives no value, so the return has to be checked before use.
    EXPECT_EQ(ParseEventDateTime(u"20240115T103000", u"10", u"30", when), CString(u"1/15/2024"));
    EXPECT_GT(when, 0);
    EXPECT_FALSE(ParseEventDateTime(u"20241301", u"0", u"0", when));
}

}  // namespace
