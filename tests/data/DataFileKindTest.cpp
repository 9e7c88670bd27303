/*
 * Covers how the layout of a data file is guessed from a sample: a delimiter is sought in two
 * lines, doubts go to the user, and the outcome decides whether fields are placed by column.
 * Detection reads from a buffer whose position moves on, so a buffer must be rewound before it is
 * used again. Answers to questions are queued in the host before the call that asks.
 */
#include "data/DataFileKind.h"

#include "model/DataFileState.h"
#include "formula/FormulaFixture.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

class DataFileKindTest : public FormulaFixture {
protected:
    DataFileState doc_;
};

// An expected value of 0 means that no delimiter was accepted.
struct DelimiterCase {
    const char16_t* first;
    const char16_t* second;
    char16_t expected;
};

TEST_F(DataFileKindTest, DelimitersOfTwoLines)
{
    // Quoted commas do not count, so a,"b,c",d has two like 1,2,3. Equal counts alone are not
    // enough: Name,Street. and its data line have one comma each and still give 0.
    const DelimiterCase cases[] = {
        {u"Name;City", u"Smith;Paris", u';'},
        {u"id|name,first|city", u"1|Smith, John|Paris", u'|'},
        {u"Name,Street.", u"Smith,Main St.", 0},
        {u"a,\"b,c\",d", u"1,2,3", u','},
        {u"a\tb,c", u"1,2", 0},
        {u"Name City", u"Smith Paris", 0},
    };
    for (const DelimiterCase& c : cases)
        EXPECT_EQ(DetectFieldDelimiter(doc_, c.first, c.second), c.expected) << platform::Utf16ToUtf8(c.first);
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(DataFileKindTest, DoubtfulDelimiterAsksTheUser)
{
    // The header has two commas outside quotes and the data line three, so the user decides: no
    // gives 0, yes gives the comma.
    host_.answers.push_back(IDNO);
    EXPECT_EQ(DetectFieldDelimiter(doc_, u"a,\"b,c\",d", u"1,2,3,4"), 0);
    ASSERT_EQ(ShownCount(), 1u);
    EXPECT_EQ(host_.shown[0].text,
              u"Chosen delimiter of ',' does not seem to be correct; expecting to use a delimited CSV file?");
    host_.answers.push_back(IDYES);
    EXPECT_EQ(DetectFieldDelimiter(doc_, u"a,\"b,c\",d", u"1,2,3,4"), u',');
    // For line data the same lines give 0 without a question, so the count stays at 2.
    SetLineData(doc_, true);
    EXPECT_EQ(DetectFieldDelimiter(doc_, u"a,\"b,c\",d", u"1,2,3,4"), 0);
    EXPECT_EQ(ShownCount(), 2u);
}

TEST_F(DataFileKindTest, KindsOfFiles)
{
    data_sample_buffer sample{u"\uFEFFName,Street.\r\nSmith,Main St.\r\n"};
    EXPECT_TRUE(DetectDataFileKind(u"list.txt", doc_, sample));
    EXPECT_TRUE(PlacesFieldsByColumn(doc_));
    // Rewinds the sample, so the same text is judged again and only the extension differs.
    sample.position = 0;
    EXPECT_TRUE(DetectDataFileKind(u"list.CSV", doc_, sample));
    EXPECT_FALSE(PlacesFieldsByColumn(doc_));
    data_sample_buffer one{u"only one line"};
    EXPECT_FALSE(DetectDataFileKind(u"a.txt", doc_, one));
    data_sample_buffer stream{u"%!PS\nSTARTLM\nx\ny\n"};
    EXPECT_FALSE(DetectDataFileKind(u"a.txt", doc_, stream));
    data_sample_buffer dbm{u"%!PS\nSTARTDBM\nA;B\n1;2\n"};
    EXPECT_TRUE(DetectDataFileKind(u"a.txt", doc_, dbm));
    EXPECT_FALSE(PlacesFieldsByColumn(doc_));

    data_sample_buffer lines{u"a\r\n\r\nb"};
    std::u16string line;
    EXPECT_TRUE(ReadSampleLine(doc_, lines, line));
    EXPECT_TRUE(ReadSampleLine(doc_, lines, line));
    // An empty line is still a line: the call returns true with empty text, and false comes only
    // at the end of the sample.
    EXPECT_EQ(line, u"");
    EXPECT_TRUE(ReadSampleLine(doc_, lines, line));
    EXPECT_EQ(line, u"b");
    EXPECT_FALSE(ReadSampleLine(doc_, lines, line));
}

}  // namespace
