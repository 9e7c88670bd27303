/*
 * Checks the helpers that work on single lines of a data file held as binary_text_record values:
 * picking a field delimiter from two lines, reading lines out of a sample buffer, and searching
 * and cutting a line's text. The sample reads share one buffer and each goes on where the last
 * stopped, so their order matters.
 */
#include "data/BinaryTextRecords.h"
#include "data/DataFileKind.h"
#include "model/DataFileState.h"
#include "formula/FormulaFixture.h"

namespace {

class RecordLinesTest : public FormulaFixture {
protected:
    static binary_text_record Line(std::u16string_view text)
    {
        binary_text_record line;
        SetRecordText(line, text);
        return line;
    }
    DataFileState doc_;
};

TEST_F(RecordLinesTest, DelimitersOfTwoRecordLines)
{
    struct Case {
        const char16_t* first;
        const char16_t* second;
        char16_t expected;
    };
    const Case cases[] = {
        {u"Name;City", u"Smith;Paris", u';'},
        {u"id|name,first|city", u"1|Smith, John|Paris", u'|'},
        {u"Name City", u"Smith Paris", u' '},          // a blank only stands in over record lines
        {u"First-Name City", u"Ann-Smith Paris", u'-'},  // other punctuation comes first
        {u"Name?City", u"Smith?Paris", u'?'},
        {u"NameCity", u"Smith Paris", 0},              // must occur in the first line too
        {u"Name City.", u"Smith Paris", 0},             // a field name may not end in '.'
        {u"Name\u00e9 City", u"Smith Paris", u' '},
        {u"Name\u0100 City", u"Smith Paris", 0},       // not a field-name character
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectFieldDelimiterInRecords(doc_, Line(c.first), Line(c.second)), c.expected)
            << platform::Utf16ToUtf8(c.first);
    }
    // Detection answers through its return value alone: even the three cases that give 0 show no
    // message.
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(RecordLinesTest, SampleRecordsAndSearch)
{
    const std::u16string longLine(5000, u'x');
    // Holds four records: CR LF is one line end, so the LF after it closes an empty record; a lone
    // CR closes the long line, and the last record has no line end.
    data_sample_buffer sample{u"\uFEFFa,'b,c'\r\n\n" + longLine + u"\rlast"};
    binary_text_record line;
    ASSERT_TRUE(ReadSampleRecord(doc_, sample, line));
    EXPECT_EQ(RecordText(line), u"a,'b,c'");
    const DelimiterCounts counts = CountDelimitersInRecord(line, u',');
    EXPECT_EQ(counts.total, 2);
    // The apostrophes quote, so the comma in 'b,c' counts in the total only.
    EXPECT_EQ(counts.unquoted, 1);
    ASSERT_TRUE(ReadSampleRecord(doc_, sample, line));
    EXPECT_EQ(line.count, 0u);
    ASSERT_TRUE(ReadSampleRecord(doc_, sample, line));
    EXPECT_EQ(line.count, 4096u);  // the rest of the long line is read and dropped
    ASSERT_TRUE(ReadSampleRecord(doc_, sample, line));
    EXPECT_EQ(RecordText(line), u"last");
    EXPECT_FALSE(ReadSampleRecord(doc_, sample, line));

    const binary_text_record held = Line(u"PAGE 12 PAGE");
    EXPECT_EQ(FindTextInRecord(held, u"PAGE"), 0);
    EXPECT_EQ(FindTextInRecord(held, u"12"), 5);
    EXPECT_EQ(FindTextInRecord(held, u"13"), -1);
    // An empty search text is not found, rather than matched at 0.
    EXPECT_EQ(FindTextInRecord(held, u""), -1);
    EXPECT_EQ(FindTextInRecord(Line(u""), u"a"), -1);
    EXPECT_EQ(FindTextInRecord(Line(u"ab"), u"abc"), -1);

    binary_text_record part;
    TakeLeft(held, part, 4);
    EXPECT_EQ(RecordText(part), u"PAGE");
    DropLeft(held, part, 5);
    EXPECT_EQ(RecordText(part), u"12 PAGE");
    // A count beyond the 12 characters held is cut to the length.
    DropLeft(held, part, 99);
    EXPECT_EQ(part.count, 0u);
    TakeLeft(held, part, 99);
    EXPECT_EQ(RecordText(part), u"PAGE 12 PAGE");
}

}  // namespace
