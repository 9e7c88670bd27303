/*
 * Checks the font tables that the frame holds: the families in the ribbon's gallery, the TrueType
 * table and the PDF font map. The tests write small table files, load them through the frame and
 * the document, and look rows up in the result. The frame keeps state between calls, so several
 * checks load twice to tell what is kept from what is read again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreFixture.h"
#include "fonts/FrameFontTables.h"
#include "platform/text/FixedField.h"

namespace {

SystemFontNames RibbonFace(const char16_t* face)
{
    SystemFontNames entry;
    platform::CopyToField(entry.faceName, face);
    return entry;
}

// The order ignores case, or arial would come after Verdana. Of arial and Arial the first spelling
// stays; Courier and Helvetica are dropped.
TEST(RibbonFontGallery, InstalledFamiliesSortedOnceWithoutTheStandardFamilies)
{
    const std::vector<SystemFontNames> names = {RibbonFace(u"Verdana"), RibbonFace(u"arial"), RibbonFace(u"Courier"),
                                                RibbonFace(u"Arial"), RibbonFace(u"Helvetica"), RibbonFace(u"DejaVu Sans")};
    EXPECT_EQ(RibbonFontFamilies(names), (CStringArray{u"arial", u"DejaVu Sans", u"Verdana"}));
}

class FrameFontTablesUse : public CoreFixture {
protected:
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next load. A second call replaces the file.
    void WriteUserFile(const std::string& name, const std::string& text) { std::ofstream(Path(name)) << text; }
};

TEST_F(FrameFontTablesUse, TheFontListFillsTheRibbonGallery)
{
    BuildSystemFontList(frame_, nullptr);
    const RibbonComboBox* gallery = window_.m_Ribbon.FindCombo(106);
    ASSERT_TRUE(gallery);
    const auto has = [&](const char16_t* name) {
        return std::find(gallery->items.begin(), gallery->items.end(), CString(name)) != gallery->items.end();
    };
    // The gallery offers Helvetica even though RibbonFontFamilies leaves it out of the installed
    // names.
    EXPECT_TRUE(has(u"Helvetica"));
    EXPECT_TRUE(has(u"Liberation Sans"));  // installed with the program's dependencies
    EXPECT_GT(gallery->items.size(), 5u);
}

TEST_F(FrameFontTablesUse, OutputTablesFindRowsTheFileHasOutOfOrder)
{
    WriteUserFile("TrueType.tbl", "% header\nZeta,0\nAlpha,1,1252\nMid\n");
    WriteUserFile("PDFFONTMAP.TBL", "Helvetica-Bold,HE,0,10\n");
    const OutputFontTables tables = PrepareOutputFontTables(frame_, doc());
    ASSERT_EQ(tables.trueTypeTable.size(), 3u);
    for (const char16_t* face : {u"Alpha", u"Mid", u"Zeta"})
        EXPECT_GE(FindTrueTypeTableEntry(tables.trueTypeTable, face), 0) << platform::Utf16ToUtf8(face);
    // The row is looked up again because its place in the returned table need not be its place in
    // the file.
    EXPECT_EQ(tables.trueTypeTable[static_cast<size_t>(FindTrueTypeTableEntry(tables.trueTypeTable, u"Zeta"))]
                  .embeddable,
              0);
    // The frame keeps the file's order for writing it back.
    EXPECT_EQ(frame_.m_FontTables.trueTypeTable.front().faceName, u"Zeta");
    EXPECT_EQ(LookupPdfFontMap(tables.pdfFontMap, u"HE", 0, 10), u"Helvetica-Bold");

    // The TrueType table is read once; the PDF font map at every run.
    WriteUserFile("TrueType.tbl", "Other\n");
    WriteUserFile("PDFFONTMAP.TBL", "");
    const OutputFontTables again = PrepareOutputFontTables(frame_, doc());
    // Still the three rows of the first file, although the file on disk now has one.
    EXPECT_EQ(again.trueTypeTable.size(), 3u);
    EXPECT_TRUE(again.pdfFontMap.empty());
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FrameFontTablesUse, AMissingTrueTypeTableIsShownOnceAndLeavesItEmpty)
{
    // No file was written here. Both calls still return true, and only the first shows message
    // 61199.
    EXPECT_TRUE(LoadFrameTrueTypeTable(frame_, doc()));
    EXPECT_TRUE(LoadFrameTrueTypeTable(frame_, doc()));
    EXPECT_TRUE(frame_.m_FontTables.trueTypeTable.empty());
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{61199});
}

}  // namespace
