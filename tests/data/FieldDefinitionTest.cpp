/*
 * Runs field definitions over small sets of text lines and compares the values they yield. A
 * definition is a dataTable row whose flags and window choose what is extracted, while the
 * DataFileState supplies record settings such as the prefix, the lines per record and the search
 * areas. Tests fill both and evaluate through one fixture helper. The last test checks the
 * comparison of a search area's window on its own.
 */
#include <gtest/gtest.h>

#include "model/DataFileState.h"
#include "data/FieldDefinitionEvaluation.h"
#include "model/dataTable.h"
#include "platform/text/Utf.h"

namespace {

std::vector<std::string> ValuesU8(const CStringArray& values)
{
    std::vector<std::string> out;
    for (const CString& v : values)
        out.push_back(platform::Utf16ToUtf8(v));
    return out;
}

CStringArray Lines(std::initializer_list<const char16_t*> lines)
{
    CStringArray out;
    for (const char16_t* l : lines)
        out.emplace_back(l);
    return out;
}

// Columns and lines are 1-based and inclusive.
dataTable Window(int firstColumn, int lastColumn, int firstLine, int lastLine, uint32_t flags = 0)
{
    dataTable row;
    // The row keeps its window in fields with other names: start and increment hold the first and
    // last column, width and current the first and last line.
    row.start = firstColumn;
    row.increment = lastColumn;
    row.width = firstLine;
    row.current = lastLine;
    row.flags = flags;
    return row;
}

class FieldDefinitionTest : public ::testing::Test {
protected:
    std::vector<std::string> Evaluate(const dataTable& row, const CStringArray& lines, bool trim = false)
    {
        CStringArray values;
        EvaluateFieldDefinition(doc_, lines, values, row, 0, trim, true, nullptr);
        return ValuesU8(values);
    }
    DataFileState doc_;
};

TEST_F(FieldDefinitionTest, DataAreaKeepsShortLinesAsBlanksOfTheWindow)
{
    const CStringArray lines = Lines({u"l1", u"l2", u"abcdef", u"ab", u"uvwxyz"});
    // Columns 3 to 5 of "abcdef" are "cde". "ab" ends before column 3 and still gives three
    // blanks, so the area keeps one value for each line; trimming makes that value empty but does
    // not drop it.
    const dataTable area = Window(3, 5, 3, 5);
    EXPECT_EQ(Evaluate(area, lines), (std::vector<std::string>{"cde", "   ", "wxy"}));
    EXPECT_EQ(Evaluate(area, lines, true), (std::vector<std::string>{"cde", "", "wxy"}));

    dataTable field = Window(3, 5, 4, 4);
    field.isDataField = 1;
    EXPECT_TRUE(Evaluate(field, lines, true).empty());  // an empty value of a field is dropped
    EXPECT_TRUE(Evaluate(Window(1, 2, 5, 3), lines).empty());  // start after end
}

TEST_F(FieldDefinitionTest, AccumulatorSumsItsLines)
{
    // "x" is not a number and adds nothing: 1 + 2.50 gives 3.5, written without the trailing zero.
    // With a last line of 0 the window is empty, yet a sum of 0 is still returned.
    struct Case {
        CStringArray lines;
        int lastLine;
        const char* expected;
    } const cases[] = {
        {Lines({u"1", u"2.50", u"x"}), 3, "3.5"},
        {Lines({u"1", u"2", u"3"}), 3, "6"},
        {Lines({u"1"}), 0, "0"},  // nothing visited
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(Window(1, 5, 1, c.lastLine, kRowAddColumn), c.lines), std::vector<std::string>{c.expected});
}

TEST_F(FieldDefinitionTest, ConditionalFieldTakesTheLineAtItsOffset)
{
    dataTable area;
    SetRowName(area, "TYPE");
    area.isSearchArea = 1;
    area.start = 1;
    area.increment = 2;
    doc_.fields.rows.Add(area);
    doc_.linesPerRecord = 3;
    const CStringArray lines = Lines({u"AB first", u"CD second", u"AB third"});

    dataTable row = Window(4, 9, 0, -1, kRowConditionalField);
    SetRowText(row.contents, sizeof row.contents, "TYPE = AB");
    EXPECT_EQ(Evaluate(row, lines), std::vector<std::string>{"first"});  // offset -1 clamped to line 0

    SetRowText(row.contents, sizeof row.contents, "TYPE = CD");
    row.current = 1;
    EXPECT_EQ(Evaluate(row, lines), std::vector<std::string>{"third"});

    SetRowText(row.contents, sizeof row.contents, "TYPE=AB");
    row.current = 0;
    EXPECT_EQ(Evaluate(row, lines), std::vector<std::string>{"first"});  // only the first match counts

    doc_.linesPerRecord = 3;
    SetRowText(row.contents, sizeof row.contents, "TYPE = AB");
    row.current = 5;
    EXPECT_EQ(Evaluate(row, lines), std::vector<std::string>{""});  // the target line is missing

    // An unknown area name gives no value at all, unlike a missing target line, which gives one
    // empty value.
    SetRowText(row.contents, sizeof row.contents, "NOPE = AB");
    EXPECT_TRUE(Evaluate(row, lines).empty());
}

TEST_F(FieldDefinitionTest, PrefixModeMergesLaterLinesOfTheRecordType)
{
    doc_.prefix = true;
    // prefixStart counts from 0, unlike the window's columns. The first and third lines begin with
    // "A1" and give "x" and "z", joined by one blank; the second is of type B2 and is left out.
    doc_.prefixStart = 0;
    doc_.prefixLength = 2;
    doc_.linesPerRecord = 3;
    dataTable row = Window(4, 8, 1, 3);
    row.isDataField = 1;
    SetRowText(row.contents, sizeof row.contents, "A1");
    EXPECT_EQ(Evaluate(row, Lines({u"A1 x", u"B2 y", u"A1   z"})), std::vector<std::string>{"x z"});
}

TEST_F(FieldDefinitionTest, ShortLineKeepsThePreviousRecordTypeUnlessJoining)
{
    doc_.prefix = true;
    doc_.prefixStart = 2;
    doc_.prefixLength = 2;
    doc_.linesPerRecord = 2;
    dataTable row = Window(6, 6, 1, 2);
    row.isDataField = 1;
    SetRowText(row.contents, sizeof row.contents, "QQ");
    const CStringArray lines = Lines({u"..QQ a", u"."});
    // The short second line is still of type QQ: its window is a blank.
    EXPECT_EQ(Evaluate(row, lines), (std::vector<std::string>{"a", " "}));
    doc_.joinNonconsecutiveLines = true;
    // The cleared prefix of the short line adds nothing while joining.
    EXPECT_EQ(Evaluate(row, lines), std::vector<std::string>{"a"});
}

TEST_F(FieldDefinitionTest, CarriageControlBreaksReadThePrefixOneColumnRightForAreas)
{
    doc_.prefix = true;
    doc_.prefixLength = 1;
    doc_.linesPerRecord = 1;
    doc_.recordBreakMode = 3;
    // For an area the type "X" is found in the second character of "1Xv", for a data field in the
    // first of "X1v"; the value is column 3 both times.
    dataTable row = Window(3, 3, 1, 1);
    SetRowText(row.contents, sizeof row.contents, "X");
    EXPECT_EQ(Evaluate(row, Lines({u"1Xv"})), std::vector<std::string>{"v"});
    row.isDataField = 1;
    EXPECT_EQ(Evaluate(row, Lines({u"X1v"})), std::vector<std::string>{"v"});
}

TEST(MatchSearchArea, ComparesTheWindowByOperator)
{
    // first and last count from 0 here and are inclusive. The line's text is the left operand:
    // "ABC" > "AB" holds, "ABC" Less Than "AB" does not. "~" gives false although the window
    // equals the value.
    struct Case {
        const char16_t* value;
        int first, last;
        const char16_t* line;
        const char16_t* op;
        bool expected;
    } const cases[] = {
        {u"AB", 0, 1, u"ABC", u"=", true},
        {u"AB", 0, 1, u"ABC", u"Equals", true},
        {u"ab", 0, 1, u"ABC", u"=", false},          // case-sensitive
        {u"BC", 1, 9, u"ABC", u"=", true},           // the window ends with the line
        {u"B", 0, 2, u"ABC", u"CN", true},
        {u"AB", 0, 2, u"ABC", u">", true},           // a proper prefix is smaller
        {u"AB", 0, 2, u"ABC", u"Less Than", false},
        {u"ABC", 0, 2, u"ABC", u">=", true},
        {u"AB", 0, 1, u"ABC", u"!=", false},
        {u"AB", 0, 1, u"ABC", u"~", false},
        {u"AB", 5, 6, u"ABC", u"=", false},          // window beyond the line
        {u"AB", 2, 1, u"ABC", u"=", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchSearchArea(c.value, c.first, c.last, c.line, c.op), c.expected)
            << platform::Utf16ToUtf8(c.op) << " " << platform::Utf16ToUtf8(c.value);
}

}  // namespace
