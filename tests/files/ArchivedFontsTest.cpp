// Font tables an archive brings join the program's: rows of fonts it lacks
// go in by name, known fonts stay as they are, and a program without a
// table takes the archive's whole.

#include <gtest/gtest.h>

#include "FilesFixture.h"
#include "files/ArchivedFonts.h"
#include "fonts/TrueTypeTable.h"

namespace {

class ArchivedFontsTest : public FilesFixture {};

TEST_F(ArchivedFontsTest, MissingRowsAreMergedInNameOrderAndTheArchivedTablesGo)
{
    WriteFile("Archive/TrueType.tbl", FormatTrueTypeTable({{u"Arial", 1252}, {u"Courier New"}, {u"Zapf"}}));
    WriteFile("prog/TrueType.tbl", FormatTrueTypeTable({{u"Arial", 0}, {u"Times"}}));
    const CStringArray files = MergeArchivedFontTables(doc(), Wide("Archive"), Wide("prog"));
    EXPECT_TRUE(files.empty());
    const std::vector<TrueTypeTableRow> merged = ParseTrueTypeTable(ReadFile("prog/TrueType.tbl"));
    std::vector<CString> faces;
    for (const TrueTypeTableRow& row : merged)
        faces.push_back(row.faceName);
    EXPECT_EQ(faces, (std::vector<CString>{u"Arial", u"Courier New", u"Times", u"Zapf"}));
    EXPECT_EQ(merged[0].codePage, 0u) << "a font the program knows keeps its row";
    EXPECT_FALSE(Exists("Archive/TrueType.tbl"));

    // Without a table of its own the program takes the archive's bytes.
    const std::string table = FormatTrueTypeTable({{u"Only"}});
    WriteFile("Archive/TrueType.tbl", table);
    std::filesystem::create_directories(root_ / "empty");
    MergeArchivedFontTables(doc(), Wide("Archive"), Wide("empty"));
    EXPECT_EQ(ReadFile("empty/TrueType.tbl"), table);
}

}  // namespace
