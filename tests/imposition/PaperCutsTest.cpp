/*
 * Checks the path from a sheet layout to an exported list of cut positions. ComputePaperCuts turns
 * the sheet, the finished size and either a grid or free positions into vertical and horizontal
 * cuts, in units of 300000 to the inch. FormatPaperCuts turns such a list into texts in the unit
 * asked for, and ExportPaperCuts writes two text lists side by side to a file. The layouts start
 * from one ten-up sheet and change only what a case is about.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CoreFixture.h"
#include "imposition/PaperCuts.h"
#include "platform/files/FileContents.h"

namespace {

// Business cards 3.5 x 2 in on Letter, 2 x 5 up, 0.75 in and 0.5 in margins.
PaperCutsInput TenUp()
{
    // The layout fills the sheet exactly: 2 * 1050000 + 2 * 225000 = 2550000 across and 5 * 600000
    // + 2 * 150000 = 3300000 down.
    PaperCutsInput in;
    in.sheetWidth = 2550000;
    in.sheetHeight = 3300000;
    in.finishedWidth = 1050000;
    in.finishedHeight = 600000;
    in.marginLeft = in.marginRight = 225000;
    in.marginTop = in.marginBottom = 150000;
    in.columns = 2;
    in.rows = 5;
    return in;
}

TEST(PaperCuts, GridCutsFollowColumnsRowsGapsAndBleed)
{
    struct Case {
        const char* label;
        PaperCutsInput input;
        std::vector<int32_t> vertical, horizontal;
    };
    PaperCutsInput noRightMargin = TenUp();
    noRightMargin.marginLeft = 450000;  // the second up ends at the sheet's edge
    noRightMargin.marginRight = 0;
    // Bleed moves the first cut in, 100000 + 37500 = 137500, and between two ups the bleed of both
    // adds to the gap: 1187500 + 2 * 37500 + 75000 = 1337500.
    PaperCutsInput bleedAndGap = TenUp();
    bleedAndGap.bleed = 37500;
    bleedAndGap.gapH = 75000;
    bleedAndGap.rows = 1;
    bleedAndGap.marginLeft = 100000;
    bleedAndGap.marginTop = 100000;
    const Case cases[] = {
        {"10-up", TenUp(), {225000, 1275000, 2325000}, {150000, 750000, 1350000, 1950000, 2550000, 3150000}},
        {"no gap, no right margin", noRightMargin, {450000, 1500000}, {150000, 750000, 1350000, 1950000, 2550000, 3150000}},
        {"bleed and gap", bleedAndGap, {137500, 1187500, 1337500, 2387500}, {137500, 737500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PaperCutLists lists = ComputePaperCuts(c.input);
        EXPECT_EQ(lists.vertical, c.vertical);
        EXPECT_EQ(lists.horizontal, c.horizontal);
    }
}

TEST(PaperCuts, FreePositionsListEachCutOnce)
{
    PaperCutsInput in = TenUp();
    in.custom = true;
    in.marginLeft = in.marginTop = 0;
    // Two ups side by side sharing their top, a third at the same x below,
    // and one turned against the portrait sheet.
    in.x = {150000, 1200000, 150000, 300000};
    in.y = {150000, 150000, 750000, 1500000};
    in.rotations = {1, 1, 1};  // the last turn is missing: it counts as none
    const PaperCutLists lists = ComputePaperCuts(in);
    // The turned up swaps axes: its y of 1500000 becomes a vertical cut, and its x gives the
    // horizontal cuts 300000 and 300000 + 600000. Its far edge, 1500000 + 1050000 = 2550000, is
    // the sheet's edge and gets no cut. Edges shared with a neighbour appear once, and the lists
    // are not sorted.
    EXPECT_EQ(lists.vertical, (std::vector<int32_t>{150000, 1200000, 2250000, 1500000}));
    EXPECT_EQ(lists.horizontal, (std::vector<int32_t>{300000, 900000, 150000, 750000, 1350000}));
}

class PaperCutsExportTest : public CoreFixture {};

TEST_F(PaperCutsExportTest, ExportWritesBothListsSideBySide)
{
    const PaperCutLists lists = ComputePaperCuts(TenUp());
    const std::vector<CString> vertical = FormatPaperCuts(doc(), lists.vertical, kCutUnitInch);
    const std::vector<CString> horizontal = FormatPaperCuts(doc(), lists.horizontal, kCutUnitInch);
    EXPECT_EQ(vertical, (std::vector<CString>{u"0.75", u"4.25", u"7.75"}));
    // 225000 is 0.75 in, which is 225 dots at 300 to the inch and 0.75 * 25.4 = 19.05 mm.
    EXPECT_EQ(FormatPaperCuts(doc(), {225000}, kCutUnitDots), (std::vector<CString>{u"225"}));
    EXPECT_EQ(FormatPaperCuts(doc(), {225000}, kCutUnitMillimetre), (std::vector<CString>{u"19.05"}));
    // The rows run on to the end of the longer list; the shorter one leaves its cell empty but the
    // bar stays.
    EXPECT_EQ(FormatPaperCutsFile({u"1", u"2", u"3"}, {u"a", u"b", u"c", u"d", u"e"}),
              "Horizontal|Vertical\r\n1|a\r\n2|b\r\n3|c\r\n|d\r\n|e\r\n");
    EXPECT_EQ(PaperCutsFileName(u"Cards", kCutUnitMillimetre), u"Cards[Exported Cut Locations-mm].csv");
    EXPECT_EQ(PaperCutsFileName(u"Cards", kCutUnitDots), u"Cards[Exported Cut Locations-dots].csv");

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "torvanis-cuts-test.csv";
    ASSERT_TRUE(ExportPaperCuts(doc(), file.u16string(), horizontal, vertical));
    const std::optional<std::string> bytes = platform::ReadFileBytes(file.u16string());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, "Horizontal|Vertical\r\n0.5|0.75\r\n2.5|4.25\r\n4.5|7.75\r\n6.5|\r\n8.5|\r\n10.5|\r\n");
    std::filesystem::remove(file);
    // An asterisk in the path, or an empty path, makes the export return false.
    EXPECT_FALSE(ExportPaperCuts(doc(), u"/tmp/cuts*.csv", horizontal, vertical));
    EXPECT_FALSE(ExportPaperCuts(doc(), u"", horizontal, vertical));
}

}  // namespace
