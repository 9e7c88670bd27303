/*
 * Checks the reading, writing and searching of two comma-separated text tables: one of TrueType
 * faces with their embedding settings, and one that maps printer font families to PDF font names.
 * The parsers turn text into rows, and the file functions read or write such rows for a document.
 * Fields left out get defaults, and the TrueType lookup depends on the order of the rows.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/CoreFixture.h"
#include "fonts/TrueTypeTable.h"

namespace {

struct TrueTypeRowCase {
    const char* line;
    const char16_t* face;
    uint8_t embeddable;
    uint32_t codePage;
    uint8_t noArchive;
    uint8_t subsettable;
    uint8_t ansi;
    // The row as it is written again, in a reduced form: defaults at the end are left out, so it
    // can differ from line.
    const char16_t* written;
};

class TrueTypeRows : public ::testing::TestWithParam<TrueTypeRowCase> {};

TEST_P(TrueTypeRows, ReadAndWrittenBack)
{
    const TrueTypeRowCase& c = GetParam();
    const std::vector<TrueTypeTableRow> table = ParseTrueTypeTable(c.line);
    ASSERT_EQ(table.size(), 1u);
    const TrueTypeTableRow& row = table[0];
    EXPECT_EQ(row.faceName, c.face);
    EXPECT_EQ(row.embeddable, c.embeddable);
    EXPECT_EQ(row.codePage, c.codePage);
    EXPECT_EQ(row.noArchive, c.noArchive);
    EXPECT_EQ(row.subsettable, c.subsettable);
    EXPECT_EQ(row.ansi, c.ansi);
    EXPECT_EQ(FormatTrueTypeTableRow(row), c.written);
}

// The first row shows the defaults: embeddable 1, code page 0, noArchive 0, subsettable 1, ansi 0.
// A field that is no number, such as x, ends the reading, so the 1 after it is lost; a blank
// between a closing quote and the comma loses the fields after the name. A seventh field is
// ignored, and a code page too large for 32 bits becomes 4294967295. When written, a code page of
// 0 before a set field is left empty, and quotes stay around the empty name, the one with a comma
// and the one with double quotes.
INSTANTIATE_TEST_SUITE_P(
    Table, TrueTypeRows,
    ::testing::Values(TrueTypeRowCase{"Arial", u"Arial", 1, 0, 0, 1, 0, u"Arial"},
                      TrueTypeRowCase{"'Times New Roman',0", u"Times New Roman", 0, 0, 0, 1, 0, u"Times New Roman,0"},
                      TrueTypeRowCase{"Symbol,1,,0,1,1", u"Symbol", 1, 0, 0, 1, 1, u"Symbol,1,,0,1,1"},
                      TrueTypeRowCase{"Wingdings,1,2,1", u"Wingdings", 1, 2, 1, 1, 0, u"Wingdings,1,2,1"},
                      TrueTypeRowCase{"Courier New,1,x,1", u"Courier New", 1, 0, 0, 1, 0, u"Courier New"},
                      TrueTypeRowCase{"  \"Old Face\" ,0,1250", u"Old Face", 1, 0, 0, 1, 0, u"Old Face"},
                      TrueTypeRowCase{"Narrow,0,,0,0\r", u"Narrow", 0, 0, 0, 0, 0, u"Narrow,0,,0,0"},
                      TrueTypeRowCase{"Greek,1,1253,0,1,0,7", u"Greek", 1, 1253, 0, 1, 0, u"Greek,1,1253"},
                      TrueTypeRowCase{"\"Arial, Narrow\",0", u"Arial, Narrow", 0, 0, 0, 1, 0, u"\"Arial, Narrow\",0"},
                      TrueTypeRowCase{"'%Odd \"Face\"'", u"%Odd \"Face\"", 1, 0, 0, 1, 0, u"'%Odd \"Face\"'"},
                      TrueTypeRowCase{"'',1,1252", u"", 1, 1252, 0, 1, 0, u"\"\",1,1252"},
                      TrueTypeRowCase{"Huge,1,99999999999", u"Huge", 1, 0xFFFFFFFFu, 0, 1, 0,
                                      u"Huge,1,4294967295"}));

TEST(TrueTypeTable, CommentsAndLongNamesAndFileOrder)
{
    const std::string longName(80, 'N');
    const std::vector<TrueTypeTableRow> table =
        ParseTrueTypeTable("% header\n\n   \nZeta\n  % indented comment\nAlpha\n" + longName + ",0\n");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].faceName, u"Zeta");
    EXPECT_EQ(table[1].faceName, u"Alpha");
    // 80 characters are cut to 71, so names that are alike up to there cannot be told apart.
    EXPECT_EQ(table[2].faceName.size(), 71u);
    // The file's order is kept: the lookup cannot find a row placed before
    // a greater one.
    EXPECT_EQ(FindTrueTypeTableEntry(table, u"Zeta"), -1);
    EXPECT_EQ(FindTrueTypeTableEntry(table, u""), -1);
    const std::vector<TrueTypeTableRow> sorted = ParseTrueTypeTable("Alpha\nBeta\nZeta\n");
    EXPECT_EQ(FindTrueTypeTableEntry(sorted, u"Beta"), 1);
    EXPECT_EQ(FindTrueTypeTableEntry(sorted, u"beta"), -1);
}

TEST(PdfFontMap, RowsAndLookups)
{
    // Two of the five data lines are dropped: one has no family, the other no PDF name. Missing
    // numbers count as 0, so TI is found with 0, 0, and COU is cut to CO.
    const std::vector<PdfFontMapRow> map = ParsePdfFontMap(
        "% printer families\r\n"
        "  Helvetica-Bold,HE,0,10  \r\n"
        "Times-Roman,TI\r\n"
        "'Courier, Oblique',COU,1,0\r\n"
        "NoFamily\r\n"
        ",HE,0,0\r\n");
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(LookupPdfFontMap(map, u"HE", 0, 10), CString(u"Helvetica-Bold"));
    // The two numbers are part of the key; a mismatch gives no value instead of a near row.
    EXPECT_EQ(LookupPdfFontMap(map, u"HE", 0, 0), std::nullopt);
    EXPECT_EQ(LookupPdfFontMap(map, u"he", 0, 10), std::nullopt);
    EXPECT_EQ(LookupPdfFontMap(map, u"TI", 0, 0), CString(u"Times-Roman"));
    EXPECT_EQ(LookupPdfFontMap(map, u"CO", 1, 0), CString(u"Courier, Oblique"));
}

class FontTableFiles : public CoreFixture {};

TEST_F(FontTableFiles, TrueTypeTableWrittenIntoTheUserFolderReadsBack)
{
    const std::vector<TrueTypeTableRow> rows = ParseTrueTypeTable("Arial\nSymbol,1,,0,1,1\nWingdings,1,2,1\n");
    ASSERT_TRUE(WriteTrueTypeTable(doc(), kTrueTypeTableName, rows));
    // Opened as binary so that the carriage returns at the line ends reach the comparison
    // unchanged.
    std::ifstream in(Path("TrueType.tbl"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(text.str().starts_with(
        "%Parameters: Name[,[Embeddable=1][,[CodePage#][,[No-Archive=1][,[Subsettable=1][,[ANSI=0]]]]]]\r\n"
        "% TrueType names MUST BE in ascending order in this table\r\n"));
    EXPECT_NE(text.str().find("\r\nArial\r\nSymbol,1,,0,1,1\r\nWingdings,1,2,1\r\n"), std::string::npos);

    // Filled beforehand to show that reading replaces the contents and does not add to them.
    std::vector<TrueTypeTableRow> back{{u"stale"}};
    ASSERT_TRUE(ReadTrueTypeTable(doc(), kTrueTypeTableName, back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[1].ansi, 1);
    EXPECT_EQ(back[2].codePage, 2u);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FontTableFiles, MissingFilesGiveEmptyTables)
{
    std::vector<TrueTypeTableRow> table{{u"stale"}};
    // A missing file still counts as success: the table comes back empty, with one message.
    EXPECT_TRUE(ReadTrueTypeTable(doc(), kTrueTypeTableName, table));
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_NE(host_.shown[0].text.find(u"File '" + WidePath("TrueType.tbl") + u"' not found"), CString::npos);

    std::vector<PdfFontMapRow> map{{u"HE"}};
    // For this table a missing file gives no message, so the count below stays at 1.
    EXPECT_TRUE(ReadPdfFontMap(doc(), kPdfFontMapName, map));
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(host_.shown.size(), 1u);
}

}  // namespace
