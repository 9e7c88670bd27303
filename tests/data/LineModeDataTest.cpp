/*
 * Exercises reading of line data: carriage control tables, records of a fixed number of lines,
 * breaks by text, skipped records, a print stream prologue and overprinted lines. Most tests set
 * fields of doc_, open a small file and compare recordStarts and the lines from Record. The last
 * test reads a large file outside and inside an output run and expects the same values from both.
 */
#include "data/LineModeRecords.h"

#include "data/DataFixture.h"
#include "model/DataFileFormat.h"

namespace {

using Values = std::vector<std::string>;

class LineModeDataTest : public DataFixture {
protected:
    LineModeDataTest()
    {
        SetLineData(doc_, true);
        doc_.recordLength = 132;
    }
};

TEST_F(LineModeDataTest, CarriageControlTables)
{
    struct Case {
        const char16_t* table;
        char16_t code;
        int query;
        bool expected;
    };
    // Channel queries count up from kQueryChannel1, so ANSI code C, channel 12, is asked for as
    // kQueryChannel1 + 11. The IBM1403 tables use byte codes instead of characters.
    const Case cases[] = {
        {u"ANSI", u' ', kQuerySpace1, true},
        {u"", u'0', 1, true},
        {u"ANSI", u'-', 2, true},
        {u"ANSI", u'+', kQueryNoSpacing, true},
        {u"ANSI", u'1', kQueryChannel1, true},
        {u"ANSI", u'C', kQueryChannel1 + 11, true},
        {u"ANSI", u'X', kQueryNoSpacing, false},
        {u"IBM1403", 0x89, kQueryChannel1, true},
        {u"IBM1403", 0x8B, kQueryChannel1, true},
        {u"IBM1403", 0xA9, kQueryChannel1 + 4, true},
        {u"IBM1403", 0x09, kQuerySpace1, true},
        {u"IBM1403A", 175, kQueryChannel1, true},
        {u"IBM1403A", 242, 2, true},
        {u"MYTABLE", u'Q', kQuerySpace1, true},
    };
    // The values are pre-skip 1, post-skip 0, code Q and print on. MYTABLE is no built-in table,
    // so its row has to come from the document.
    doc_.pccTable.Add(PCC_table{1, 0, 'Q', 1});
    for (const Case& c : cases)
        EXPECT_EQ(CarriageControl(doc_, c.table, c.code, c.query), c.expected)
            << platform::Utf16ToUtf8(c.table) << " " << static_cast<int>(c.code);
}

TEST_F(LineModeDataTest, FixedLengthPagesAndTheEntireRecordRow)
{
    doc_.linesPerRecord = 2;
    ASSERT_EQ(Open("l.txt", "a1\r\na2\r\nb1\r\nb2\r\nc1\r\n").result, 1);
    // Each line takes 4 bytes with its CR LF, so two-line records start at 0, 8 and 16; the last
    // has one line.
    EXPECT_EQ(doc_.recordStarts, (std::vector<uint64_t>{0, 8, 16}));
    // There is one flag more than there are starts: four for three records.
    EXPECT_EQ(doc_.recordFlags, (std::vector<uint32_t>{0, 1, 1, 0}));
    EXPECT_EQ(Record(1), (Values{"b1", "b2"}));
    EXPECT_EQ(Record(2), (Values{"c1"}));
    EXPECT_EQ(std::string(RowName(doc_.fields.rows[0])), "EntireRecord");
    // The row for the whole record spans the recordLength set in the fixture.
    EXPECT_EQ(doc_.fields.rows[0].increment, 132);
}

// A design may keep the XML flag beside the line-data one: the file is still
// line data when it is opened, indexed further and read.
TEST_F(LineModeDataTest, XmlFlagLeftBesideLineDataReadsLineData)
{
    SetXmlData(doc_, true);
    doc_.linesPerRecord = 2;
    ASSERT_EQ(Open("l.txt", "a1\r\na2\r\nb1\r\nb2\r\nc1\r\n").result, 1);
    EXPECT_EQ(doc_.recordStarts, (std::vector<uint64_t>{0, 8, 16}));
    EXPECT_EQ(Record(1), (Values{"b1", "b2"}));
    EXPECT_EQ(std::string(RowName(doc_.fields.rows[0])), "EntireRecord");
}

TEST_F(LineModeDataTest, BreakTextEndsRecords)
{
    doc_.recordBreakMode = 2;
    doc_.breakText = u"PAGE";
    doc_.pageBreakCode = 2 << 1;  // last line, right part
    ASSERT_EQ(Open("b.txt", "x\nPAGE 1\ny\nz\nPAGE 2\n").result, 1);
    EXPECT_EQ(doc_.recordStarts.size(), 2u);
    // A line ended by a lone LF reads with one blank at its end, unlike the CR LF lines of other
    // tests. The right part of the break line, " 1", closes the record.
    EXPECT_EQ(Record(0), (Values{"x ", " 1 "}));
}

TEST_F(LineModeDataTest, AnsiCarriageControlSpacing)
{
    doc_.recordBreakMode = 3;
    doc_.pccTableName = u"ANSI";
    ASSERT_EQ(Open("p.txt", "1first\r\n0second\r\n+over\r\n1next\r\n").result, 1);
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    // Code 0 moves two lines and so leaves a blank one between. The code character stays in the
    // text.
    EXPECT_EQ(Record(0), (Values{"1first", " ", "0second"}));  // a shorter overprint changes nothing
    EXPECT_EQ(Record(1), (Values{"1next"}));
}

TEST_F(LineModeDataTest, StartingRecordAndInterval)
{
    doc_.linesPerRecord = 1;
    doc_.startingRecord = 3;
    doc_.recordInterval = 2;
    ASSERT_EQ(Open("s.txt", "r1\nr2\nr3\nr4\nr5\nr6\n").result, 1);
    std::vector<std::string> firsts;
    for (size_t i = 0; i < doc_.recordStarts.size(); ++i)
        firsts.push_back(Record(static_cast<int>(i)).at(0));
    // Counting from 1, reading starts at r3 and takes every second record; the next would be r7,
    // past the end.
    EXPECT_EQ(firsts, (Values{"r3 ", "r5 "}));
}

TEST_F(LineModeDataTest, PrintStreamMarkerAndDjdeRecords)
{
    doc_.linesPerRecord = 2;
    ASSERT_EQ(Open("m.txt", "%!PS\n%%x\nprologue\nmore\nSTARTLM\n// $$DJDE FORMS=X,END; tail\nb\n").result, 1);
    // Lines up to and including STARTLM are left out. Two lines remain and fill one record; the
    // DJDE line counts but reads as blanks.
    ASSERT_EQ(doc_.recordStarts.size(), 1u);
    const Values record = Record(0);
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].find_first_not_of(' '), std::string::npos);
}

TEST_F(LineModeDataTest, OverlayAndMerge)
{
    std::u16string earlier = u"NAME";
    // OverlayLine changes its first argument and adds text just past its end. MergeOverprintText
    // also fills blanks: in "a b" the blank takes the y, and w is appended.
    OverlayLine(earlier, u"XXXXXX");
    EXPECT_EQ(earlier, u"NAMEXX");
    EXPECT_EQ(MergeOverprintText(u"a b", u"xyzw"), u"aybw");
}

}  // namespace

namespace {

// The output run reads line data through its window over the file: the
// same values as outside a run, also when the window has to move forward,
// back, or to another file.
TEST_F(LineModeDataTest, OutputRunReadsThroughItsWindowLikeTheFile)
{
    doc_.linesPerRecord = 4;
    std::string text;
    for (int i = 0; i < 40000; ++i)  // about 1.9 MB: the window moves
        text += "line " + std::to_string(i) + std::string(40, 'x') + "\r\n";
    ASSERT_EQ(Open("big.txt", text).result, 1);
    // Opening may index just part of a large file, so indexing goes on until the end of data or
    // until a call returns false.
    while (!doc_.endOfDataReached && IndexLineModeRecords(frameData_, doc_, false, false)) {
    }
    const int last = static_cast<int>(doc_.recordStarts.size()) - 1;
    // 40000 lines at 4 per record give 10000 records, the last being 9999.
    ASSERT_EQ(last, 9999);
    // The order jumps far ahead, back to the start and one record back, which a window moving
    // forward alone would get wrong.
    const int order[] = {0, 1, 5000, 9999, 2, 7000, 6999};
    std::vector<Values> outside;
    for (const int n : order)
        outside.push_back(Record(n));

    // The values for comparison were read before this, while the flag was still off.
    frameData_.outputRunActive = true;
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(Record(order[i]), outside[i]) << order[i];
    EXPECT_TRUE(frameData_.runBuffer.made);

    // Another data file in the same run is read from its own window.
    DataFileState other;
    Write("small.txt", "s1\r\ns2\r\n");
    SetLineData(other, true);
    other.linesPerRecord = 1;
    other.dataFileName = u"small.txt";
    frameData_.outputRunActive = false;  // the run takes the frame's file when it opens
    ASSERT_EQ(OpenDataFile(frameData_, other, true, true).result, 1);
    frameData_.outputRunActive = true;
    const CStringArray values = ReadDataRecord(frameData_, other, 1, RecordCaching::Bypass);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(values[0]), "s2");
    CloseDataFile(frameData_, other);

    frameData_.outputRunActive = false;
    doc_.dataFileName = u"big.txt";
    // The flag alone does not release the buffer; the next read does.
    Record(0);
    EXPECT_FALSE(frameData_.runBuffer.made);  // released after the run
}

}  // namespace
