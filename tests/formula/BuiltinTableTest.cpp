/*
 * Runs the formula language's built-in functions through the evaluator and compares text, result
 * type and messages. Most of the work is one large table whose rows are evaluated in turn, with
 * barcode, image and text-width services replaced by small lambdas on the context. The remaining
 * tests cover what a fixed row cannot express: round trips over many years, the clock, the decimal
 * character, the time zone and the run date.
 */
#include <cstdlib>
#include <ctime>

#include "model/SystemVariables.h"
#include "formula/CalendarClock.h"
#include "formula/FormulaFixture.h"
#include "platform/text/Format.h"

namespace {

// One evaluation and what it must leave behind. A new built-in or edge case normally needs just
// one more row.
struct BuiltinRow {
    const char16_t* formula;
    // Compared exactly, so cutting, padding and blanks all count: FORMAT(1234.567, '#,###.##')
    // gives 1,234.56 without rounding, FORMAT(12.5, '#,###.##') gives 0,012.50, and HMS(3725)
    // starts with a blank.
    const char16_t* text;
    // The result type code. In these rows whole-number results have 5, image sizes 6, true or
    // false 7, and texts, dates and times 8.
    int type;
    // Zero means that the evaluation must show no message at all. A row with a message still
    // states a result, because a bad argument does not stop the evaluation: Extract('abcdef', 'x',
    // 3) reports 11047 and gives "abc", as if the start were 0.
    uint32_t message = 0;
};

class BuiltinTableTest : public FormulaFixture {
protected:
    // Uses EXPECT throughout, so a failing row does not hide the rows after it; the formula text
    // is attached to name the row.
    void RunRows(std::initializer_list<BuiltinRow> rows)
    {
        for (const BuiltinRow& c : rows) {
            // Recorded messages add up across evaluations, so they must be cleared here or the
            // counts below would include earlier rows.
            host_.shown.clear();
            // Reset with the messages so that no row starts from a flag left by an earlier one.
            invalidNumber_ = false;
            const FormulaResult r = Eval(c.formula);
            const std::string where = platform::Utf16ToUtf8(c.formula);
            EXPECT_EQ(platform::Utf16ToUtf8(r.text), platform::Utf16ToUtf8(c.text)) << where;
            EXPECT_EQ(r.type, c.type) << where;
            if (c.message) {
                // Together with the count on the next check, this asks for exactly this message,
                // shown once. A second report of the same fault would fail the row.
                EXPECT_TRUE(Shown(c.message)) << where << " should report " << c.message;
                EXPECT_EQ(ShownCount(), 1u) << where;
            } else {
                EXPECT_EQ(ShownCount(), 0u) << where;
            }
        }
    }
};

// Every date, time, text, barcode and image built-in: arguments, result and
// the message a bad argument gives.
TEST_F(BuiltinTableTest, EveryBuiltinByItsArgumentsAndResult)
{
    // The quote and the hyphen test CASETI: a letter after a hyphen is made upper case, one after
    // a quote is not, giving O'neil-Smith.
    AddField("Name", u"o'neil-SMITH");
    // The third decimal shows that NUMBER2WORDS cuts and does not round: 12.349 ends in 34/100.
    AddField("Amount", u"12.349");
    // Writes the barcode code and the value into the result, so a row shows which code the
    // built-in chose. CODE128('12', 1) must ask for 4, while a second argument of 2 or the text
    // '1' leaves it at 3. UPCA('') gives an empty text and not an empty pair of brackets, so an
    // empty value never reaches this function.
    ctx_.barcodeText = [](int code, std::u16string_view value) {
        return platform::Format(u"<%d:%s>", code, CString(value));
    };
    // Knows a.png alone, although b.png has a size below. IMAGE_EXISTS('b.png') must therefore be
    // false, which shows that it asks this function and not the size lookup.
    ctx_.imageExists = [](std::u16string_view name) { return name == u"a.png"; };
    // The pixel size is scaled by 300 over the third value: a.png is 600 * 300 / 150 = 1200 wide
    // and 300 * 300 / 150 = 600 high. With 300 the width stays 600, and a third value of 0 must
    // also leave it at 600 without a division by zero.
    ctx_.imageSize = [](std::u16string_view name) -> std::optional<FormulaImageSize> {
        if (name == u"a.png")
            return FormulaImageSize{600, 300, 150};
        if (name == u"b.png")
            return FormulaImageSize{600, 300, 300};
        if (name == u"c.png")
            return FormulaImageSize{600, 300, 0};
        // An unknown image has size 0 and shows no message, unlike an unknown font, which reports
        // 15294.
        return std::nullopt;
    };
    ctx_.textWidth = [](std::u16string_view text, std::u16string_view font) -> std::optional<int> {
        if (font != u"Arial")
            return std::nullopt;
        // Ten units for each character, so SSIZE('abc', 'Arial') is 30.
        return static_cast<int>(text.size()) * 10;
    };
    // Days past the end of a period carry on by counting: DAYOFYEAR('2026-02-31') is 31 + 31 = 62,
    // and day 366 of 2023 is 2024-01-01. Month and year steps leave the day alone, so 2026-11-30
    // plus 3 months is 2027-02-30. Times wrap at 86400 seconds: MAKETIME(25, 61, 5) is 93665
    // seconds, less one day 7265, or 2:01:05, and TIMEDIFF('7:00', '10:00') is 21:00:00. Time
    // arithmetic keeps the form of its first argument, so an a.m. or p.m. time gives one back.
    RunRows({
        // Parts of dates; the day is not held to the month's length.
        {u"DAYOFMONTH('2026-02-31')", u"31", 5},
        {u"DAYOFYEAR('2026-02-31')", u"62", 5},
        {u"DAYOFMONTH(20260307)", u"0", 5},
        {u"YEAR(2.5)", u"0", 5},
        {u"MONTH('2026x03y07')", u"3", 5},
        {u"YEAR('2026-3-7')", u"0", 5},
        {u"YEAR(' 2026-03-07')", u"0", 5},
        {u"YEAR('0000-01-01')", u"0", 5},
        {u"DAYOFYEAR('2024-02-29')", u"60", 5},
        {u"DAYOFYEAR('2024-03-01')", u"61", 5},
        {u"DAYOFYEAR('2023-03-01')", u"60", 5},
        {u"DAYOFYEAR('2024-12-31')", u"366", 5},
        {u"DAYOFWEEK('2026-03-01')", u"1", 5},
        {u"WEEKDAY('2026-03-07')", u"6", 5},
        {u"DAYOFWEEK('1700-03-01')", u"2", 5},
        {u"DAYOFWEEK('2026-13-01')", u"0", 5},
        {u"WEEKDAY('x')", u"-1", 5},
        // 1 January 2026 is a Thursday: Sunday the 4th begins week 2.
        {u"WEEKOFYEAR('2026-01-03')", u"1", 5},
        {u"WEEKOFYEAR('2026-01-04')", u"2", 5},
        {u"WEEKOFYEAR('x')", u"1", 5},
        {u"TO_DAYS('2007-10-07')", u"732956", 5},
        {u"TO_DAYS('0001-01-01')", u"1", 5},
        {u"TO_DAYS('x')", u"-366", 5},
        {u"FROM_DAYS(732956)", u"2007-10-07", 8},
        {u"FROM_DAYS(0)", u"0001-01-01", 8},
        {u"FROM_DAYS(true)", u"0001-01-01", 8},
        {u"MAKEDATE(2024, 60)", u"2024-02-29", 8},
        {u"MAKEDATE(2023, 366)", u"2024-01-01", 8},
        {u"MAKEDATE(2024, 'x')", u"2024-01-01", 8, 11047},
        {u"DAYNAME('2026-03-01')", u"Sunday", 8},
        {u"DAYNAME3('2026-03-07')", u"Sat", 8},
        {u"MONTHNAME('2026-03-01')", u"March", 8},
        {u"MONTHNAME3('2026-12-01')", u"Dec", 8},
        {u"MONTHNAME('2026-13-01')", u"", 8},
        // Arithmetic across month, year and leap-day ends.
        {u"DATE_ADD_DAYS('2024-02-28', 1)", u"2024-02-29", 8},
        {u"DATE_ADD_DAYS('2023-12-31', 1)", u"2024-01-01", 8},
        {u"DATE_SUB_DAYS('2024-03-01', 1)", u"2024-02-29", 8},
        {u"DATE_SUB_DAYS('2024-01-01', 366)", u"2022-12-31", 8},
        {u"DATE_ADD_DAYS('x', 1)", u"", 8},
        {u"DATE_ADD_MONTHS('2026-12-15', 12)", u"2027-12-15", 8},
        {u"DATE_SUB_MONTHS('2026-01-15', 13)", u"2024-12-15", 8},
        {u"DATE_ADD_MONTHS('2026-11-30', 3)", u"2027-02-30", 8},
        {u"DATE_ADD_MONTHS('2026-12-01', -12)", u"2025-12-01", 8},
        {u"DATE_ADD_MONTHS('2026-01-31', 1)", u"2026-02-31", 8},
        {u"DATE_ADD_MONTHS('2026-00-31', 1)", u"", 8},
        {u"DATE_ADD_YEARS('2024-02-29', 1)", u"2025-02-29", 8},
        {u"DATE_ADD_YEARS('x', 1)", u"", 8},
        {u"DATE_SUB_YEARS('2026-05-01', 3000)", u"0000-05-01", 8},
        {u"DATE_SUB_YEARS('2026-05-01', 2026)", u"0000-05-01", 8},
        {u"DATEDIFF('2026-03-31', '2026-03-01')", u"30", 5},
        {u"DATEDIFF('2026-03-01', '2026-03-31')", u"-30", 5},
        {u"DATEDIFF('2025-01-01', '2024-01-01')", u"366", 5},
        {u"DATEDIFF('', '2026-03-01')", u"0", 5},
        {u"CONVERT_US_DATE('3/7/26')", u"2026-03-07", 8},
        {u"CONVERT_DATE('7-3-1926')", u"1926-03-07", 8},
        {u"CONVERT_DATE('7/3/26')", u"2026-03-07", 8},
        {u"CONVERT_DATE('45/13/2026')", u"2026-13-45", 8},
        {u"CONVERT_DATE('31.12.2026')", u"0000-00-31", 8},
        {u"CONVERT_DATE('')", u"0000-00-00", 8},
        {u"DAYS(1970, 1, 1)", u"0", 5},
        {u"DAYS(2026, 3, 7)", u"20519", 5},
        {u"DAYS(1969, 0, 40)", u"30", 5, 15294},
        {u"FORMAT_DATE('2026-03-01', '7:05:09 pm', '%W %D %M %Y, %l:%i %p')",
         u"Sunday 1st March 2026, 7:05 p.m.", 8},
        {u"FORMAT_DATE('2026-03-01', 'x', '%W %D %M %Y, %l:%i %p')", u"Sunday 1st March 2026, : ", 8},
        {u"FORMAT_DATE('2026-03-01', '', '%H:%i')", u":", 8},
        {u"FORMAT_DATE('2026-03-01', '', '100%%')", u"100%", 8},
        {u"FORMAT_DATE('2026-03-01', '', '100%')", u"100", 8},
        {u"FORMAT_DATE('', '', '%Y')", u"", 8},
        {u"FORMAT_DATE('2026-03-22', '0:05:09.25', '%D %f %r %j %U %w %y %d/%m %c %e %k %H %h %S %T %a %b')",
         u"22nd 000025 12:05:09 a.m. 081 13 0 26 22/03 3 22 0 00 12 09 0:05:09.25 Sun Mar", 8},
        {u"FORMAT_DATE('', '13:00', '%Y%d%l %I %p')", u"1 01 p.m.", 8},
        // Times: the scanner's accept and reject lists, markers and spans.
        {u"HOUR('12:15 a.m.')", u"0", 5},
        {u"HOUR('12:15 pm')", u"12", 5},
        {u"HOUR('7:05 PM')", u"19", 5},
        {u"HOUR('0:15 pm')", u"12", 5},
        {u"HOUR('7:05:09 P.M.')", u"19", 5},
        {u"HOUR('7:5')", u"0", 5},
        {u"HOUR('123')", u"0", 5},
        {u"HOUR('7:05:')", u"0", 5},
        {u"HOUR('7')", u"7", 5},
        {u"HOUR('07')", u"7", 5},
        {u"MINUTE('7')", u"0", 5},
        {u"MINUTE('7:05 ')", u"0", 5},
        {u"SECOND('7:05:09 ')", u"9", 5},
        {u"MICROSECOND('7:05:09.25')", u"25", 5},
        {u"HOUR(7)", u"0", 5},
        {u"TIME_TO_SEC('1:02:03')", u"3723", 5},
        {u"TIME_TO_SEC('1:02:03 pm')", u"46923", 5},
        {u"TIME_TO_SEC('1:2')", u"3600", 5},
        {u"SEC_TO_TIME(86399)", u"23:59:59", 8},
        {u"SEC_TO_TIME(86400)", u"0:00:00", 8},
        {u"SEC_TO_TIME(-60)", u"23:59:00", 8},
        {u"HMS(3725)", u" 1:02:05", 8},
        {u"MAKETIME(25, 61, 5)", u"2:01:05", 8},
        {u"ADDTIME('11:30 pm', '1:00')", u"12:30:00 a.m.", 8},
        {u"ADDTIME('23:30', '1:00')", u"0:30:00", 8},
        {u"ADDTIME('1:00:00 pm', '0:30')", u"1:30:00 p.m.", 8},
        {u"ADDTIME('23:00', '2:00')", u"1:00:00", 8},
        {u"ADDTIME('23:00', '2:0')", u"", 8},
        {u"TIME_SUB_MINUTES('0:10', 20)", u"23:50:00", 8},
        {u"TIME_SUB_MINUTES('0:10 am', 20)", u"11:50:00 p.m.", 8},
        {u"TIME_ADD_HOURS('7:00', 'abc')", u"7:00:00", 8},
        {u"TIME_ADD_HOURS('23:30', 1)", u"0:30:00", 8},
        {u"TIME_ADD_HOURS('11:30 pm', 1)", u"12:30:00 a.m.", 8},
        {u"TIME_SUB_HOURS('0:30', 1)", u"23:30:00", 8},
        {u"TIME_ADD_SECONDS('x', 5)", u"", 8},
        {u"TIME_ADD_MINUTES('23:50', 20)", u"0:10:00", 8},
        {u"TIME_ADD_MINUTES('11:50 pm', 20)", u"12:10:00 a.m.", 8},
        {u"TIME_SUB_SECONDS('0:00:05', 10)", u"23:59:55", 8},
        {u"SUBTIME('10:00', '7:30:15')", u"2:29:45", 8},
        {u"TIMEDIFF('7:00', '10:00')", u"21:00:00", 8},
        // Texts.
        {u"length('abc')", u"3", 5},
        {u"SLENGTH('')", u"0", 5},
        {u"BCOUNT(' a b ')", u"3", 5},
        {u"BCOUNT(5)", u"0", 5},
        {u"BSTRIP('   ')", u"", 8},
        {u"BSTRIP('  a b ')", u"a b", 8},
        {u"BTRIM('   ')", u" ", 8},
        {u"BTRIM('  a   b  ')", u"a b", 8},
        {u"QSTRIP('a')", u"a", 8},
        {u"QSTRIP('ab')", u"", 8},
        {u"QSTRIP('abcd')", u"bc", 8},
        {u"CASETI($$Name.)", u"O'neil-Smith", 8},
        {u"CASETI('mcDONALD-smith jr/sr')", u"Mcdonald-Smith Jr/Sr", 8},
        {u"CASEUP('abc')", u"ABC", 8},
        {u"CASELOW($$Name.)", u"o'neil-smith", 8},
        {u"CS('a', 'b')", u"ab", 8},
        {u"CS('a', '')", u"a", 8},
        {u"REPLACE('aaa', 'aa', 'b')", u"ba", 8},
        {u"REPLACE('abc', '', 'x')", u"abc", 8},
        {u"REPLACE('a-b-c', '-', '')", u"abc", 8},
        {u"Extract('a;b;c', 1, ';')", u"b", 8},
        {u"Extract('a,,b', 1, ',')", u"", 8},
        {u"Extract('a,,b', 2, ',')", u"b", 8},
        {u"Extract('a;b', 5, ';')", u"", 8},
        {u"Extract('abc', 1, 10)", u"bc", 8},
        {u"Extract('abcdef', 2, 3)", u"cde", 8},
        {u"Extract('abcdef', -2, 3)", u"", 8},
        {u"Extract('abcdef', 'x', 3)", u"abc", 8, 11047},
        {u"REMOVEFMT('$ -1,234.50 DM')", u"-1234.50", 8},
        {u"REMOVEFMT('1.2.3')", u"1.23", 8},
        {u"cvs(true)", u"true", 8},
        {u"cvs(2.50)", u"2.5", 8},
        {u"cvs(12)", u"12", 8},
        {u"CVC(65)", u"A", 8},
        {u"CVC(321)", u"A", 8},
        {u"CVC(48)", u"0", 8},
        {u"FORMAT(1234.5, '#,###.##')", u"1,234.50", 8},
        {u"FORMAT(12.5, '#,###.##')", u"0,012.50", 8},
        {u"FORMAT(1234.567, '#,###.##')", u"1,234.56", 8},
        {u"FORMAT(5, '$#,##@.@@')", u"$5.00", 8},
        {u"FORMAT(0.05, '$#,##@.@@')", u"$05", 8},
        {u"FORMAT(-42, '###-')", u"042-", 8},
        {u"FORMAT(42, '###-')", u"042 ", 8},
        {u"FORMAT(5551234, '###-####')", u"555-1234", 8},
        {u"FORMAT(12345, '###')", u"345", 8},
        {u"FORMAT(-3, '+###')", u"-003", 8},
        {u"FORMAT(3, '+###')", u"+003", 8},
        {u"FORMAT('', '#')", u"0", 8},
        {u"FORMAT(5, 7)", u"5", 8, 19002},
        {u"NUMBER2WORDS(-15)", u"negative fifteen", 8},
        {u"NUMBER2WORDS(110)", u"one hundred ten", 8},
        {u"NUMBER2WORDS(1000001)", u"one million one", 8},
        {u"NUMBER2WORDS(2000000000)", u"two billion", 8},
        {u"NUMBER2WORDS(123456)", u"one hundred twenty three thousand four hundred fifty six", 8},
        {u"NUMBER2WORDS(12.05)", u"twelve & 05/100", 8},
        {u"NUMBER2WORDS(0.5)", u" & 50/100", 8},
        {u"NUMBER2WORDS(0)", u"", 8},
        {u"NUMBER2WORDS($$Amount.)", u"twelve & 34/100", 8},
        {u"NUMBER2WORDS(-12.34)", u"negative twelve & 34/100", 8},
        {u"SSIZE('abc', 'Arial')", u"30", 5},
        {u"SSIZE('abc', 'Nowhere')", u"0", 5, 15294},
        {u"SSIZE('abc', 5)", u"0", 5, 19002},
        // Barcodes and images, through the form's services.
        {u"CODE128('12')", u"<3:12>", 8},
        {u"CODE128('12', 1)", u"<4:12>", 8},
        {u"CODE128('12', 2)", u"<3:12>", 8},
        {u"CODE128('12', '1')", u"<3:12>", 8},
        {u"CODE39('A', true)", u"<11:A>", 8},
        {u"2OF5('1', 1)", u"<10:1>", 8},
        {u"2OF7('1')", u"<12:1>", 8},
        {u"EAN8('1')", u"<5:1>", 8},
        {u"EAN13(123)", u"<6:123>", 8},
        {u"EAN128('1')", u"<7:1>", 8},
        {u"POSTNET('1')", u"<8:1>", 8},
        {u"UPCA('')", u"", 8},
        {u"IWIDTH('a.png')", u"1200", 6},
        {u"IHEIGHT('a.png')", u"600", 6},
        {u"IWIDTH('b.png')", u"600", 6},
        {u"IWIDTH('c.png')", u"600", 6},
        {u"IWIDTH('missing.png')", u"0", 6},
        {u"IMAGE_EXISTS('a.png')", u"true", 7},
        {u"IMAGE_EXISTS('b.png')", u"false", 7},
    });
}

TEST_F(BuiltinTableTest, DayCountsRoundTripOverEveryYear)
{
    // Takes every seventh year, from 1 to 9997. Because 7 and 400 share no factor, these 1429
    // years still reach each place in the 400-year leap cycle.
    for (int year = 1; year <= 9999; year += 7) {
        // The chosen days lie on both sides of the points where a day count goes wrong: the end of
        // February and the turn of the year.
        for (const auto& [month, day] : {std::pair{1, 1}, {2, 28}, {2, 29}, {3, 1}, {12, 31}}) {
            // In a common year 29 February is no real date, and the text functions do not reject
            // it, so it cannot be expected to come back unchanged.
            if (month == 2 && day == 29 && !IsLeapYear(year))
                continue;
            const CString date = MakeDateText(year, month, day);
            // Converts to a day number and back, so an error in either direction shows unless the
            // other cancels it. ASSERT stops at the first bad date, as one wrong rule would fail
            // thousands.
            ASSERT_EQ(DateFromDayNumber(DayNumberOfDate(date)), date);
        }
    }
    // 1900 divides by 100 but not by 400, and 2000 divides by 400. Year 0 would pass the plain
    // arithmetic rule but must be refused.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(0));
}

// The clock's built-ins give today's date and the time now in 24-hour form.
TEST_F(BuiltinTableTest, ClockBuiltinsGiveTodayAndNow)
{
    const FormulaResult date = Eval(u"CURDATE()");
    EXPECT_EQ(date.type, 8);
    EXPECT_EQ(date.text, CurrentDateText());
    EXPECT_TRUE(ParseDateText(date.text).valid);
    const FormulaResult time = Eval(u"CURTIME()");
    EXPECT_EQ(time.type, 8);
    // The time changes while the test runs, so the text is parsed back and only its form is
    // checked, with no value compared. Having no marker is what shows the 24-hour form.
    const ParsedTime now = ParseTimeText(time.text);
    EXPECT_TRUE(now.valid) << platform::Utf16ToUtf8(time.text);
    EXPECT_EQ(now.marker, NoMarker);
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(BuiltinTableTest, TwoDigitYearsFallInTheCurrentCentury)
{
    // Two-digit years are added to the start of the century, so 00 must give exactly
    // CurrentCentury().
    const ParsedDate d = ParseDateText(u"00-01-01");
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.year, CurrentCentury());
}

TEST_F(BuiltinTableTest, CommaDecimalCharacterEndsTheMarker)
{
    // With a comma as decimal character the periods of "a.m." are no longer read as part of a
    // marker. After full seconds the rest is ignored and the time stays valid without a marker;
    // after minutes alone, the same ending makes the time invalid.
    SetNumberCharacters(u',', u'.');
    const ParsedTime t = ParseTimeText(u"10:30:00 a.m.");
    EXPECT_TRUE(t.valid);
    EXPECT_EQ(t.marker, NoMarker);
    EXPECT_EQ(t.hour, 10);
    EXPECT_FALSE(ParseTimeText(u"10:30 a.m.").valid);
    // The fraction follows the decimal character in force, so here it comes after a comma.
    EXPECT_EQ(ParseTimeText(u"7:05:09,5").fraction, 5);
}

// Day differences do not depend on the clock's time zone or daylight saving.
TEST_F(BuiltinTableTest, DayDifferencesIgnoreDaylightSaving)
{
    const char* saved = std::getenv("TZ");
    // The text is copied at once because setenv may change or free the storage that getenv
    // returned. After this, the pointer serves only to tell whether the variable was set.
    const std::string before = saved ? saved : "";
    // The rule moves the clock on the second Sunday of March and the first Sunday of November, in
    // 2026 on 8 March and 1 November. Each difference below spans one of these days. Counted
    // between local midnights the spans last 47 and 49 hours, and 47 / 24 cut to a whole number
    // would give 1 day and not 2.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    // The C library takes over a changed TZ for certain only after this call.
    tzset();
    EXPECT_EQ(Eval(u"DATEDIFF('2026-03-09', '2026-03-07')").text, u"2");
    EXPECT_EQ(Eval(u"DATEDIFF('2026-11-02', '2026-10-31')").text, u"2");
    EXPECT_EQ(Eval(u"DAYOFWEEK('2026-03-08')").text, u"1");
    // A variable that was not set is removed again and not set to an empty text, since the two can
    // mean different zones.
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    // Needed a second time so that later tests in the same process use the restored zone.
    tzset();
}

TEST_F(BuiltinTableTest, DateSettersMoveTheRunDate)
{
    RunDate date;
    // The setters write through this pointer, so the local date must outlive the evaluations
    // below.
    sources_.runDate = &date;
    // DAYS gives 20519, the days since 1 January 1970, and SETDAYS turns that back into year,
    // month and day. The setter's own result is an empty text; its effect is seen in the date
    // alone.
    EXPECT_EQ(Eval(u"SETDAYS(DAYS(2026, 3, 7))").text, u"");
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.month, 3);
    EXPECT_EQ(date.day, 7);
    // Sets the parts directly and moves to an earlier year, so none of the values from the first
    // setter may remain.
    Eval(u"SETDATE(2024, 2, 29)");
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(ShownCount(), 0u);
}

}  // namespace
