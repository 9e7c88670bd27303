/*
 * Checks which differences count when texts, condition trees and image names are compared, and
 * which index the find-or-add functions return. The lookup tests build up one table or document
 * call by call, so their expected indexes depend on the order of the calls. The tree tests copy an
 * array, expect equality, then change one nested value in the copy and expect a difference.
 */
#include <gtest/gtest.h>

#include "model/ConditionTrees.h"
#include "model/DataBoxTexts.h"
#include "model/ModelFixture.h"

namespace {

// Keeps both length fields in step with the text: Hello gets length 5 and lengthPlus1 6. Tests
// that vary only the flags therefore differ in nothing else.
text_data_record MakeRun(const char16_t* text, uint32_t flags = text_data_record::kSetsFont)
{
    text_data_record run;
    run.flags = flags;
    run.fontNumber = 1;
    run.text = text;
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
    return run;
}

TEST(DataBoxTexts, EqualRunsShareOneEntryWhateverTheirRecords)
{
    DataBoxTextTable table;
    OCArray<text_data_record> runs;
    runs.Add(MakeRun(u"Hello"));
    text_column_record columns;
    columns.columnCount = 2;
    EXPECT_EQ(FindOrAddDataBoxText(table, runs, &columns, nullptr), 0);
    // The runs alone decide the match, so a null column record still finds entry 0, and the entry
    // keeps the columns given when it was added.
    EXPECT_EQ(FindOrAddDataBoxText(table, runs, nullptr, nullptr), 0);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].columns->columnCount, 2);

    OCArray<text_data_record> underlined;
    underlined.Add(MakeRun(u"Hello", text_data_record::kSetsFont | text_data_record::kUnderlined));
    // Underlining does count as a difference, so the same word gets a second entry at index 1.
    EXPECT_EQ(FindOrAddDataBoxText(table, underlined, nullptr, nullptr), 1);
    OCArray<text_data_record> tabbed;
    tabbed.Add(MakeRun(u"Hello", text_data_record::kSetsFont | text_data_record::kTabBefore));
    EXPECT_EQ(FindOrAddDataBoxText(table, tabbed, nullptr, nullptr), 0) << "bit 2 is not compared here";
}

TEST(ConditionTrees, RunsCompareWithoutTheBreakAndScriptBits)
{
    const text_data_record a = MakeRun(u"x");
    EXPECT_TRUE(TextRunsEqual(a, MakeRun(u"x", a.flags | text_data_record::kSuperscript | text_data_record::kBreakMarker)));
    // The tab bit counts in this comparison, although the data box lookup above ignores it.
    EXPECT_FALSE(TextRunsEqual(a, MakeRun(u"x", a.flags | text_data_record::kTabBefore)));
    text_data_record coloured = MakeRun(u"x", a.flags | text_data_record::kSetsColour);
    // 0x103 and 0x203 share the low byte 0x03 and differ only above it, so the two runs are equal.
    coloured.colour = 0x103;
    text_data_record sameSlot = coloured;
    sameSlot.colour = 0x203;
    EXPECT_TRUE(TextRunsEqual(coloured, sameSlot)) << "only the slot byte counts";
    EXPECT_FALSE(TextRunsEqual(a, MakeRun(u"y")));
}

TEST(ConditionTrees, TreesCompareByValueNotByAddress)
{
    OCArray<rcd_condition_tree> a;
    rcd_condition_tree top;
    top.SetCondition(u"A", u"=", u"1", 0);
    rcd_condition_tree font;
    font.node_type = kNodeFontFormat;
    font.font_number = 3;
    top.children.Create().Add(font);
    a.Add(top);
    // The copy must own its children. If both arrays shared them, the change to font 4 below would
    // show on both sides and the arrays would still compare equal.
    OCArray<rcd_condition_tree> b = a;
    EXPECT_TRUE(RcdConditionArraysEqual(a, b));
    (*b[0].children)[0].font_number = 4;
    EXPECT_FALSE(RcdConditionArraysEqual(a, b));

    OCArray<text_condition> x;
    text_condition shown;
    shown.node_type = kNodeTextRuns;
    shown.text_runs.Create().Add(MakeRun(u"A"));
    x.Add(shown);
    OCArray<text_condition> y = x;
    EXPECT_TRUE(TextConditionArraysEqual(x, y));
    // Changes a run two levels down, which a comparison of node types alone would miss.
    y[0].text_runs->ElementAt(0).text = u"B";
    EXPECT_FALSE(TextConditionArraysEqual(x, y));
}

class RuleImageNames : public ModelFixture {};

TEST_F(RuleImageNames, PairsAreFoundWithoutCaseAndSecondNamesPadded)
{
    EXPECT_EQ(FindOrAddImageName(Doc(), u"logo.png", u""), 0);
    EXPECT_EQ(FindOrAddImageName(Doc(), u"back.png", u""), 1);
    EXPECT_EQ(FindOrAddImageName(Doc(), u"LOGO.PNG", u""), 0);
    // The second name is part of the key: logo.png with print.tif is a new pair and takes index 2,
    // although logo.png alone is already at 0.
    EXPECT_EQ(FindOrAddImageName(Doc(), u"logo.png", u"print.tif"), 2);
    EXPECT_EQ(FindOrAddImageName(Doc(), u"Logo.png", u"PRINT.TIF"), 2);
    // The list of second names runs parallel to the indexes, so pairs 0 and 1 hold empty strings
    // there and print.tif lands at 2. The later lookup in other capitals leaves the first spelling
    // in place.
    ASSERT_EQ(Doc().RuleImageLists[1].size(), 3u);
    EXPECT_TRUE(Doc().RuleImageLists[1][0].empty());
    EXPECT_EQ(Doc().RuleImageLists[1][2], u"print.tif");
}

// The text is edited in place. $$A. is the shortest case here that loses its marks; $$. has no
// name between them and stays whole, as does an empty text.
TEST(ConditionTrees, ExtractFieldNameKeepsShortTexts)
{
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {{u"$$A.", u"A"}, {u"$$CITY.", u"CITY"}, {u"$$.", u"$$."}, {u"", u""}};
    for (const auto& c : cases) {
        CString text = c.in;
        ExtractFieldName(text);
        EXPECT_EQ(text, c.out);
    }
}

}  // namespace
