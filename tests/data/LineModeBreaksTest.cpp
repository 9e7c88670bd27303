/*
 * Opens small line-mode files under different break settings and compares the records read back
 * with the lines expected. The fixture turns doc_ into line data; a test sets the break fields,
 * calls Open, which fills recordStarts, and then reads the records by index. Since doc_ keeps its
 * settings between openings, a test closes the file before it changes them and opens the next one.
 */
#include "data/DataFixture.h"
#include "data/LineModeRecords.h"
#include "model/DataFileFormat.h"

namespace {

using Values = std::vector<std::string>;

class LineModeBreaksTest : public DataFixture {
protected:
    LineModeBreaksTest()
    {
        SetLineData(doc_, true);
        doc_.recordLength = 132;
    }

    // Reads one record for each entry of recordStarts, so a wrong number of breaks fails the
    // comparison as surely as wrong text does.
    std::vector<Values> AllRecords()
    {
        std::vector<Values> records;
        for (size_t i = 0; i < doc_.recordStarts.size(); ++i)
            records.push_back(Record(static_cast<int>(i)));
        return records;
    }

    // Columns count from 1. The last column goes into increment while width stays 1, so KEY with 1
    // and 3 covers the first three characters of a line.
    void AddArea(const std::string& name, int firstColumn, int lastColumn)
    {
        dataTable row;
        SetRowName(row, name);
        row.isDataField = 1;
        row.start = firstColumn;
        row.width = 1;
        row.increment = lastColumn;
        row.current = 1;
        doc_.fields.rows.Add(row);
    }
};

constexpr uint32_t kFirstLine = 1;
constexpr uint32_t kOneBreakPerLine = 0x10;
// The portion sits above the first-line bit and below 0x10: Portion(3) is 6, and with
// kOneBreakPerLine the code is 0x16.
constexpr uint32_t Portion(uint32_t p) { return p << 1; }

TEST_F(LineModeBreaksTest, BreakModesAndPortions)
{
    struct Case {
        const char* name;
        int mode;
        const char16_t* breakText;
        uint32_t code;
        std::string file;
        std::vector<Values> records;
    };
    // With one break per line the text after the break is dropped: "b\fc" leaves "b", and "z PAGE
    // 2" leaves "z ". A left part with nothing in it still counts as a line and reads as one
    // blank.
    const Case cases[] = {
        {"form feeds, several per line", 1, u"", 0, "a\r\nb\fc\r\nd\r\n\fe\r\n",
         {{"a", "b"}, {"c", "d"}, {"e"}}},
        {"form feeds, one per line", 1, u"", kOneBreakPerLine, "a\r\nb\fc\r\nd\r\n\fe\r\n", {{"a", "b"}, {"d"}}},
        {"form feed three times on a line", 1, u"", 0, "a\fb\fc\r\n", {{"a"}, {"b"}, {"c"}}},
        {"form feed opening the file", 1, u"", 0, "\fa\r\nb\r\n\fc\r\n", {{"a", "b"}, {"c"}}},
        {"entire break line", 1, u"", Portion(3) | kOneBreakPerLine, "a\r\nb\fc\r\nd\r\n", {{"a", "b\fc"}, {"d"}}},
        {"left part", 2, u"PAGE", Portion(1) | kOneBreakPerLine, "x\r\nPAGE 1\r\ny\r\nz PAGE 2\r\n",
         {{"x", " "}, {"y", "z "}}},
        {"right part", 2, u"PAGE", Portion(2), "x\r\nPAGE 1\r\ny\r\nPAGE 2\r\n", {{"x", " 1"}, {"y", " 2"}}},
        {"nothing of the break line", 2, u"PAGE", Portion(4) | kOneBreakPerLine, "x\r\nPAGE 1\r\ny\r\nPAGE 2\r\n",
         {{"x"}, {"y"}}},
        {"first line, entire", 2, u"PAGE", kFirstLine | Portion(3) | kOneBreakPerLine,
         "PAGE 1\r\nx\r\nPAGE 2\r\ny\r\n", {{"PAGE 1", "x"}, {"PAGE 2", "y"}}},
        {"first line, right part", 2, u"PAGE", kFirstLine | Portion(2) | kOneBreakPerLine,
         "PAGE 1\r\nx\r\nPAGE 2\r\ny\r\n", {{" 1", "x"}, {" 2", "y"}}},
        {"first line, left if not empty, several per line", 2, u"PAGE", kFirstLine,
         "head PAGE 1 PAGE 2\r\nx\r\n", {{"head ", " 1 "}, {" 2", "x"}}},
        {"first line, left and the rest", 2, u"PAGE", kFirstLine | Portion(1), "a PAGE b\r\nc\r\n",
         {{"a ", " b", "c"}}},
        {"first line, nothing kept but the rest", 2, u"PAGE", kFirstLine | Portion(4), "PAGE b\r\nc\r\n",
         {{" b", "c"}}},
        {"channel-1 text", 4, u"1", 0, "1a\r\nb\r\n1c\r\n", {{"1a", "b"}, {"1c"}}},
    };
    for (const Case& c : cases) {
        CloseDataFile(frameData_, doc_);
        doc_.recordBreakMode = c.mode;
        // 12 is the form feed, the \f in the files above; the text modes run with it set as well.
        doc_.breakCharacter = 12;
        doc_.breakText = c.breakText;
        doc_.pageBreakCode = c.code;
        ASSERT_EQ(Open("b.txt", c.file).result, 1) << c.name;
        EXPECT_EQ(AllRecords(), c.records) << c.name;
        // The reader agrees with the index: reading again gives the same.
        EXPECT_EQ(Record(0), c.records.front()) << c.name;
    }
    // None of the openings may have shown a message.
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(LineModeBreaksTest, ConditionBreaks)
{
    AddArea("KEY", 1, 3);
    doc_.recordBreakMode = 5;
    doc_.breakText = u"KEY";
    // A record ends where the area's value differs from the line before: 001, 001, 002, 002, 003
    // gives three records.
    doc_.conditionOperator = 10;  // changed
    ASSERT_EQ(Open("c.txt", "001 a\r\n001 b\r\n002 c\r\n002 d\r\n003 e\r\n").result, 1);
    EXPECT_EQ(AllRecords(), (std::vector<Values>{{"001 a", "001 b"}, {"002 c", "002 d"}, {"003 e"}}));

    CloseDataFile(frameData_, doc_);
    doc_.conditionOperator = 0;  // =
    // Columns 1 to 3 of "H1 x" hold "H1" and a blank, and still match. The match on the very first
    // line opens the first record and leaves no empty one before it.
    doc_.conditionValue = u"H1";
    ASSERT_EQ(Open("c.txt", "H1 x\r\nD y\r\nH1 z\r\n").result, 1);
    EXPECT_EQ(AllRecords(), (std::vector<Values>{{"H1 x", "D y"}, {"H1 z"}}));

    CloseDataFile(frameData_, doc_);
    doc_.conditionOperator = 6;  // = (no case)
    doc_.conditionValue = u"h1";
    ASSERT_EQ(Open("c.txt", "H1 x\r\nD y\r\nh1 z\r\n").result, 1);
    EXPECT_EQ(AllRecords(), (std::vector<Values>{{"H1 x", "D y"}, {"h1 z"}}));
}

TEST_F(LineModeBreaksTest, VerticalFormatChannels)
{
    doc_.recordBreakMode = 3;
    doc_.pccTableName = u"ANSI";
    doc_.vfuTable.Add(vfuEntry{u'5', 20});
    ASSERT_EQ(Open("v.txt", "1top\r\n line\r\n5total\r\n1next\r\n").result, 1);
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    const Values first = Record(0);
    ASSERT_EQ(first.size(), 20u);  // the channel's line, after blank lines
    EXPECT_EQ(first[0], "1top");
    EXPECT_EQ(first[1], " line");
    EXPECT_EQ(first[2], " ");
    EXPECT_EQ(first[19], "5total");

    // Past the channel's line the code begins a new record.
    CloseDataFile(frameData_, doc_);
    std::string file = "1top\r\n";
    for (int i = 0; i < 24; ++i)
        file += " l\r\n";
    file += "5total\r\n";
    ASSERT_EQ(Open("v.txt", file).result, 1);
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    EXPECT_EQ(Record(0).size(), 25u);
    const Values next = Record(1);
    ASSERT_EQ(next.size(), 20u);  // it stands on the channel's line of its own page
    EXPECT_EQ(next.back(), "5total");
}

TEST_F(LineModeBreaksTest, TabsOverprintAndLineEnds)
{
    doc_.tabSpacing = 8;
    doc_.allowOverprint = true;
    doc_.linesPerRecord = 3;
    // With tabs every 8 columns, "b" lands in column 9. The overprint adds just what reaches past
    // the earlier line, here "NAME" and a blank, so a single X shows in column 6.
    ASSERT_EQ(Open("t.txt", "a\tb\r\nNAME\rXXXXXX\r\nlast").result, 1);
    ASSERT_EQ(doc_.recordStarts.size(), 1u);
    EXPECT_EQ(Record(0), (Values{"a       b", "NAME X", "last"}));  // a final line without its end is read

    // Tabs before a break keep the next record's start in the file's columns.
    CloseDataFile(frameData_, doc_);
    doc_.recordBreakMode = 1;
    doc_.pageBreakCode = 0;
    doc_.allowOverprint = false;
    // The second record starts at byte 4 of the file, although the text before it fills ten
    // columns once the tab is expanded. Its own tab counts from its own start, so "d" is in column
    // 9 again.
    ASSERT_EQ(Open("t.txt", "a\tb\fc\td\r\n").result, 1);
    EXPECT_EQ(AllRecords(), (std::vector<Values>{{"a       b"}, {"c       d"}}));
}

}  // namespace
