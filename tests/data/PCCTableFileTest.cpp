/*
 * Tests carriage control tables as text lines, as dialog texts, as built-in rows and as files. The
 * line tests pair the parser with the formatter, and the file tests write a table and read it back
 * through ReadPCCFile. Answers to message boxes and file dialogs are queued in ui_ before the call
 * that will ask for them. ReadPCCFile takes the name by reference and may change it, so the tests
 * check the name as well as the rows.
 */
#include <gtest/gtest.h>

#include "data/BuiltInPCCTables.h"
#include "dataui/DataUiFixture.h"
#include "data/PCCTableFile.h"
#include "dataui/PCCTableTexts.h"
#include "platform/ui/Messages.h"

namespace {

struct PccTableRow {
    int code, pre, print, post;
};

TEST(PCCTableLines, ReadsTheTolerantLineForm)
{
    // Commas and blanks both separate values, but a comma after a blank closes an empty value.
    // Codes keep their low 8 bits: 321 - 256 is 65, and 4294967240 is 2^32 - 56, which gives 200.
    // A minus counts before the digits, not after them, and any print text other than a leading T
    // that stands alone means no printing.
    const struct {
        const char* line;
        std::optional<PccTableRow> row;
    } cases[] = {
        {"65,1,T,-2", PccTableRow{65, 1, 1, -2}},
        {"65 1 T -2", PccTableRow{65, 1, 1, -2}},
        {"  65,1,t,-2", PccTableRow{65, 1, 1, -2}},
        {"65,1,TF,3", PccTableRow{65, 1, 0, 3}},
        {"", std::nullopt},
        {"   ; a comment 1,2,T,3", std::nullopt},
        {"65,1,T", std::nullopt},
        {"65,1,T,", PccTableRow{65, 1, 1, 0}},
        {"321,0,F,0", PccTableRow{65, 0, 0, 0}},
        {"4294967240,0,F,0", PccTableRow{200, 0, 0, 0}},
        {"65,-3,F,0", PccTableRow{65, -3, 0, 0}},
        {"65,3-,F,0", PccTableRow{65, 3, 0, 0}},
        {"65,--3,F,0", PccTableRow{65, -3, 0, 0}},
        {"65,,T,2", PccTableRow{65, 0, 1, 2}},
        {"65 ,1,T,2", PccTableRow{65, 0, 0, 2}},  // the comma after the blank ends the empty pre-skip
        // Digits in a comment after the post-skip are not part of it.
        {"65,1,T,1 ; note 5", PccTableRow{65, 1, 1, 1}},
        {"65,1,T,- 12x", PccTableRow{65, 1, 1, -12}},
    };
    for (const auto& c : cases) {
        // A line without a row gives an empty result; the loop must skip it before it looks at the
        // values.
        const auto row = ParsePCCLine(c.line);
        ASSERT_EQ(row.has_value(), c.row.has_value()) << c.line;
        if (!row)
            continue;
        EXPECT_EQ(row->code, c.row->code) << c.line;
        EXPECT_EQ(row->preSkip, c.row->pre) << c.line;
        EXPECT_EQ(row->print, c.row->print) << c.line;
        EXPECT_EQ(row->postSkip, c.row->post) << c.line;
    }
}

TEST(PCCTableLines, WritesCodesPast127SignExtended)
{
    // The struct holds pre-skip, post-skip, code, print, while the line is written as code,
    // pre-skip, print, post-skip.
    EXPECT_EQ(FormatPCCLine({1, -2, 65, 1}), "65,1,T,-2");
    // As a signed byte 200 is -56, and as an unsigned 32-bit number that is 4294967240.
    EXPECT_EQ(FormatPCCLine({0, 0, 200, 0}), "4294967240,0,F,0");
    EXPECT_EQ(FormatPCCLine({0, 0, 128, 2}), "4294967168,0,F,0");
    // Parsing cuts the code to 8 bits again, so codes past 127 survive a round trip.
    EXPECT_EQ(ParsePCCLine(FormatPCCLine({0, 0, 255, 0}))->code, 255);
}

TEST(PCCTableTexts, CodesAndSkipsAsTheDialogShowsAndReadsThem)
{
    // Control codes show as a backslash and their decimal number; 0 has no backslash.
    EXPECT_EQ(FormatPCCCode(0), u"0");
    EXPECT_EQ(FormatPCCCode(9), u"\\9");
    EXPECT_EQ(FormatPCCCode(12), u"\\12");
    EXPECT_EQ(FormatPCCCode(65), u"A");
    EXPECT_EQ(FormatPCCCode(0xE9), u"\u00E9");

    // Without a backslash just a single character is a code, so "AB" gives 0. Numbers after a
    // backslash are cut to 8 bits too: 321 becomes 65.
    const struct {
        std::u16string text;
        int code;
    } codes[] = {{u"\\49", 49}, {u"A", 65}, {u"AB", 0}, {u"\\0", 0}, {u"\\321", 65}, {u"", 0}, {u"\u00E9", 0xE9}};
    for (const auto& c : codes)
        EXPECT_EQ(CharacterFromText(c.text), c.code) << platform::Utf16ToUtf8(c.text);

    // A channel is held as a negative skip, so Channel12 is -12. Text without a number gives 0,
    // and the fraction of "3.9" is dropped.
    const struct {
        std::u16string text;
        int skip;
    } skips[] = {{u"Channel12", -12}, {u"7", 7}, {u"3.9", 3}, {u"letters", 0}, {u"", 0}, {u"  ", 0}, {u"2 ", 2}};
    for (const auto& c : skips)
        EXPECT_EQ(SkipValueFromText(c.text), c.skip) << platform::Utf16ToUtf8(c.text);
    EXPECT_EQ(SkipText(-12), u"Channel12");
    EXPECT_EQ(SkipText(7), u"7");
}

TEST(BuiltInPCCTables, HoldTheirRowsByName)
{
    // A positive movement is a count of lines, 0 stays on the line, and a negative one is a
    // channel: -12 is channel 12. No value means that the table has no row for the code.
    const struct {
        std::u16string name;
        uint16_t code;
        std::optional<int> movement;
    } cases[] = {
        {u"", u' ', 1}, {u"ANSI", u'0', 2}, {u"ansi", u'-', 3}, {u"ANSI", u'+', 0}, {u"ANSI", u'1', -1},
        {u"ANSI", u'C', -12}, {u"ANSI", u'D', std::nullopt},
        {u"IBM1403", 1, 0}, {u"IBM1403", 11, 1}, {u"IBM1403", 27, 3}, {u"IBM1403", 137, -1},
        {u"IBM1403", 227, -12}, {u"IBM1403", 5, std::nullopt},
        {u"IBM1403A", 250, -6}, {u"IBM1403A", 178, 1}, {u"IBM1403A", 2, std::nullopt},
        {u"MINE", u' ', std::nullopt},
    };
    for (const auto& c : cases) {
        const auto row = FindBuiltInPCCRow(c.name, c.code);
        ASSERT_EQ(row.has_value(), c.movement.has_value()) << platform::Utf16ToUtf8(c.name) << " " << c.code;
        if (row) {
            EXPECT_EQ(PCCRowMovement(*row), c.movement);
        }
    }
    // A row with both skips set has no single movement; with one of them set, that skip is the
    // movement.
    EXPECT_EQ(PCCRowMovement({2, 1, 0, 0}), std::nullopt);
    EXPECT_EQ(PCCRowMovement({0, 2, 0, 0}), 2);
    EXPECT_TRUE(IsBuiltInPCCTableName(u"ibm1403a"));
    // The whole name has to match, in either case; the start of one is not enough.
    EXPECT_FALSE(IsBuiltInPCCTableName(u"IBM"));
}

class PCCTableFiles : public DataUiFixture {};

TEST_F(PCCTableFiles, WrittenTablesReadBack)
{
    OCArray<PCC_table> rows;
    rows.Add({1, -2, 65, 1});
    rows.Add({0, 2, 200, 0});
    rows.Add({2, 1, 32, 1});
    WritePCCFile(&doc(), WidePath("MINE.PCC"), &rows);
    // The heading names the file in lower case, and code 200 is written sign-extended.
    EXPECT_EQ(ReadBytes("MINE.PCC"),
              "; PCC Table: mine.pcc\r\n;\r\n; Code,Pre-Skip,Print,Post-Skip\r\n"
              "65,1,T,-2\r\n4294967240,0,F,2\r\n32,2,T,1\r\n");

    CString name = u"mine";
    OCArray<PCC_table> read;
    // This stray row must be gone after reading: a table that is read replaces the rows instead of
    // adding to them.
    read.Add({9, 9, 9, 9});
    ASSERT_TRUE(ReadPCCFile(name, &doc(), read));
    EXPECT_EQ(name, u"MINE");
    ASSERT_EQ(read.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read[i], rows[i]);
    EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST_F(PCCTableFiles, BuiltInAndUnsafeNamesReadNothing)
{
    OCArray<PCC_table> rows;
    rows.Add({1, 0, 32, 1});
    // A built-in name has no file to read, and a name with a path in it is refused. In both cases
    // the rows stay and no box asks for a file.
    for (const CString original : {u"ibm1403a", u"../escape", u"a/b"}) {
        CString name = original;
        EXPECT_FALSE(ReadPCCFile(name, &doc(), rows));
        EXPECT_EQ(rows.GetSize(), 1);
    }
    CString name = u"ibm1403a";
    ReadPCCFile(name, &doc(), rows);
    // The name is put in capitals even though nothing was read.
    EXPECT_EQ(name, u"IBM1403A");
    EXPECT_TRUE(ui_.MessageBoxes().empty());
}

TEST_F(PCCTableFiles, AMissingTableIsLocatedCopiedAndRenamed)
{
    std::filesystem::create_directories(Path("elsewhere"));
    WriteBytes("elsewhere/Other.pcc", "; mine\r\n43,0,F,0\r\n");
    // The first answer accepts the request to locate the file, the second picks it in the dialog.
    ui_.AnswerMessageBox(IDOK);
    ui_.AnswerFileDialog({WidePath("elsewhere/Other.pcc")}, 1);
    CString name = u"gone";
    OCArray<PCC_table> rows;
    ASSERT_TRUE(ReadPCCFile(name, &doc(), rows));
    // The name becomes that of the chosen file as spelled there, without its extension, and the
    // file is copied into the design's folder.
    EXPECT_EQ(name, u"Other");
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0].code, 43);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"PCC file (GONE.PCC) was not found; please locate"});
    ASSERT_EQ(ui_.FileDialogs().size(), 1u);
    EXPECT_EQ(ui_.FileDialogs()[0].title, u"Locate PCC File");
    EXPECT_TRUE(std::filesystem::exists(Path("Other.pcc")));
    // The design keeps the new name: opening it again leaves it modified.
    EXPECT_EQ(doc().ChangedOnLoad, 1);

    // A file of the expected name keeps the design as it was.
    doc().ChangedOnLoad = 0;
    // Same.pcc differs from the expected SAME.PCC in case alone, so it counts as the same table
    // and the design is not marked as changed.
    WriteBytes("elsewhere/Same.pcc", "43,0,F,0\r\n");
    ui_.AnswerMessageBox(IDOK);
    ui_.AnswerFileDialog({WidePath("elsewhere/Same.pcc")}, 1);
    name = u"same";
    ASSERT_TRUE(ReadPCCFile(name, &doc(), rows));
    EXPECT_EQ(name, u"SAME");
    EXPECT_EQ(doc().ChangedOnLoad, 0);
}

TEST_F(PCCTableFiles, ACancelledLocateReportsTheFileAndKeepsTheRows)
{
    // Answers are used in the order queued: agree to locate, cancel the dialog, then close the
    // report, which makes two message boxes.
    ui_.AnswerMessageBox(IDOK);
    ui_.CancelFileDialog();
    ui_.AnswerMessageBox(IDYES);  // the file-not-found report
    CString name = u"gone";
    OCArray<PCC_table> rows;
    rows.Add({1, 0, 32, 1});
    EXPECT_FALSE(ReadPCCFile(name, &doc(), rows));
    EXPECT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(ui_.MessageBoxes().size(), 2u);
}

}  // namespace
