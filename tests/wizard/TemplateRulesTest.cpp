// The wizard's rules on template names, lists, sizes and the bleed.
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "wizard/CustomTemplateNames.h"
#include "wizard/TemplateChoiceFilter.h"
#include "wizard/TemplatePageRules.h"
#include "wizard/TemplateTypeNames.h"

namespace {

// Calls the wizard's rule functions directly with case tables and hand-built templates, without
// opening a dialog, and compares the rows, names, sizes and margins they return. Templ makes an
// owned list entry with a name, a number and a paper size, and leaves the other fields at their
// defaults. Template sizes count 300,000 to the inch and a settings record's dots 300, so 3.5 in
// is 1,050,000 in one and 1050 in the other. Tests whose rule needs a document use the CustomNames
// fixture for its doc().
std::unique_ptr<ImportTemplateStructure> Templ(const char16_t* name, int32_t number, int32_t paperW = 0,
                                               int32_t paperH = 0)
{
    auto t = std::make_unique<ImportTemplateStructure>();
    t->name = name;
    t->templateNumber = number;
    t->paperWidth = paperW;
    t->paperHeight = paperH;
    return t;
}

TEST(TemplateChoiceFilter, FindTextAsNumberOrWildcard)
{
    struct Case {
        const char16_t* find;
        std::vector<CString> rows;
    };
    TemplateList list;
    list.push_back(Templ(u"Business Card 10-up", 250));
    list.push_back(Templ(u"Postcard #250 special", 12));
    list.push_back(Templ(u"Label #25a", 13));
    list.push_back(Templ(u"Envelope", 2500));
    // A query of # and digits matches the template number exactly, so 250 does not find number
    // 2500, and it also matches as text inside a name. With a letter in it, as in #25a, it is text
    // alone. Text ignores case, * stands for a run of characters, and an empty query lists
    // everything.
    const Case cases[] = {
        {u"#250", {u"Business Card 10-up", u"Postcard #250 special"}},
        {u"# 250", {u"Business Card 10-up"}},  // a number query; no name holds "# 250"
        {u"#25a", {u"Label #25a"}},
        {u"card", {u"Business Card 10-up", u"Postcard #250 special"}},
        {u"E*pe", {u"Envelope"}},
        {u"", {u"Business Card 10-up", u"Postcard #250 special", u"Label #25a", u"Envelope"}},
    };
    for (const Case& c : cases) {
        TemplateListFilter filter;
        filter.findText = c.find;
        std::vector<CString> rows;
        // The second argument is the index at which the user's templates begin. With -1 there are
        // none, so no separator row is expected.
        for (const auto& row : BuildTemplateRows(list, -1, filter))
            rows.push_back(row.text);
        EXPECT_EQ(rows, c.rows) << platform::Utf16ToUtf8(c.find);
    }
    EXPECT_EQ(ParseTemplateNumberQuery(u"#25a"), std::nullopt);
    EXPECT_EQ(ParseTemplateNumberQuery(u"# 250"), 250);
}

TEST(TemplateChoiceFilter, PaperFilterModelAndUserSeparator)
{
    TemplateList list;
    // The paper filter takes Letter either way round with a small tolerance: sides off by 1,000
    // and 2,000 pass, a side off by 3,000 does not.
    list.push_back(Templ(u"Letter landscape", 1, 3300000, 2550000));
    list.push_back(Templ(u"Near letter", 2, 2551000, 3302000));
    list.push_back(Templ(u"Off letter", 3, 2553000, 3300000));
    list.push_back(Templ(u"Hidden 217", 217, 3300000, 2550000));
    list.push_back(Templ(u"User one", 0, 2550000, 3300000));
    list[3]->type = kTemplateVoruVod;
    TemplateListFilter filter;
    filter.pageType = kTemplateVoruVod;
    filter.paperFilter = 1;  // Letter
    filter.model = 1;
    // The index kept with a row points into the list and not at the row: "User one" is the fourth
    // row but has index 4, and the separator has -1 because no template stands behind it.
    std::vector<std::pair<CString, int>> rows;
    for (const auto& row : BuildTemplateRows(list, 4, filter))
        rows.emplace_back(row.text, row.templateIndex);
    const std::vector<std::pair<CString, int>> expected{
        {u"Letter landscape", 0}, {u"Near letter", 1}, {u"<User Templates Follow>", -1}, {u"User one", 4}};
    EXPECT_EQ(rows, expected);
    // The five rows are the two Letter templates, number 217, the separator and the user's
    // template.
    filter.model = 3;
    EXPECT_EQ(BuildTemplateRows(list, 4, filter).size(), 5u) << "model 3 lists template 217";
    filter.findText = u"Letter";
    for (const auto& row : BuildTemplateRows(list, 4, filter))
        EXPECT_NE(row.text, u"<User Templates Follow>") << "no separator without a user template shown";
}

TEST(TemplateTypeNames, BuiltInFilesAndNames)
{
    EXPECT_EQ(GetBuiltInTemplateFileName(kTemplateVoruVod, false), u"VUV.tpl");
    EXPECT_EQ(GetBuiltInTemplateFileName(kTemplateGraphicWhizard, true), u"GraphicWhizard-Intl.tpl");
    // A type without a file of its own falls back to the labels file.
    EXPECT_EQ(GetBuiltInTemplateFileName(42, false), u"Labels.tpl");
    EXPECT_EQ(TemplateTypeName(kTemplateLetter2), u"Double Sided Letter");
    EXPECT_EQ(TemplateTypeName(kTemplatePrecisionCardPro), u"PrecisionCardPro");
}

class CustomNames : public CoreFixture {};

TEST_F(CustomNames, SelfNamingFromPaperPageAndBleed)
{
    struct Case {
        int32_t paperW, paperH, designW, designH, bleed;
        const char16_t* name;
    };
    // The name is the paper, the design size and, for a bleed above zero, BL with the bleed. Sizes
    // are divided by 300,000: 37,500 gives .125 without a leading zero, and 2,610,000 gives 8.7. A
    // size that matches a known paper takes its name either way round, so a turned Letter design
    // gives Letter_Letter.
    const Case cases[] = {
        {2550000, 3300000, 1050000, 600000, 37500, u"Letter_3.5x2_BL.125"},
        {2550000, 3300000, 600000, 1050000, 0, u"Letter_2x3.5"},
        {2480310, 3507870, 600000, 1050000, 0, u"A4_2x3.5"},
        {3300000, 2550000, 2550000, 3300000, 0, u"Letter_Letter"},
        {2610000, 3300000, 600000, 1050000, 450000, u"8.7x11_2x3.5_BL1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildSelfNamingName(doc(), c.paperW, c.paperH, c.designW, c.designH, c.bleed, UnitInch), c.name);
}

TEST(CustomTemplateNames, BumpNameSuffix)
{
    EXPECT_EQ(BumpNameSuffix(u"Card_9"), u"Card_10");
    // No digits after the underscore count as 0, so the next number is 1. Without an underscore
    // there is nothing to count up, and the caller gets no name.
    EXPECT_EQ(BumpNameSuffix(u"Card_"), u"Card_1");
    EXPECT_EQ(BumpNameSuffix(u"Card"), std::nullopt);
    EXPECT_EQ(BumpNameSuffix(u"Card_12345678901234567"), std::nullopt) << "17 digits";
}

TEST(CustomTemplateNames, SheetOfAnInstasetBar)
{
    struct Case {
        int32_t feed;
        bool longEdge, metric;
        int32_t length;
        int code;
    };
    // The same feed can give different sheets: 3,400,000 gives a 17 in length, but 8.5 in on the
    // long edge, and 2,500,000 gives A4 in metric and Letter otherwise. Code 0 occurs with both
    // Letter lengths, 8.5 and 11 in, so the code alone does not tell the length.
    const Case cases[] = {
        {3750000, false, false, 5400000, 9},   // 12.5 in: 18 in sheet
        {4200000, false, true, 5905506, 21},   // 350 mm and over, metric only
        {4200000, false, false, 5700000, 18},
        {3400000, false, false, 5100000, 6},
        {3400000, true, false, 2550000, 0},    // long edge skips the across rows
        {2500000, false, true, 3507870, 3},
        {2500000, false, false, 3300000, 0},
    };
    for (const Case& c : cases) {
        const InstasetBarSheet sheet = PaperForInstasetBar(c.feed, c.longEdge, c.metric);
        EXPECT_EQ(sheet.length, c.length) << c.feed;
        EXPECT_EQ(sheet.paperCode, c.code) << c.feed;
    }
    // 12.5 in - 2 x (3.5 in + 7 mm) - 3.5 in - 0.25 in
    EXPECT_EQ(InstasetBarLeftMargin(3750000, 1050000, 75000, 3), 3750000 - 2 * (1050000 + 82677) - 1050000 - 75000);
}

TEST(TemplatePageRules, FormNamesAndDuplexSuffix)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
        bool changed;
    };
    // The return value tells whether the name was altered. Another extension is replaced and not
    // added to, the case of an existing one is kept, and an empty name stays empty instead of
    // turning into a bare extension.
    const Case cases[] = {
        {u"Front", u"Front.dtd", true},
        {u"Front.DTD", u"Front.DTD", false},
        {u"Front.frm", u"Front.dtd", true},
        {u"", u"", false},
    };
    for (const Case& c : cases) {
        CString name = c.in;
        EXPECT_EQ(EnsureDtdExtension(name), c.changed);
        EXPECT_EQ(name, c.out);
    }
    EXPECT_EQ(SetDuplexSuffix(u"Cards", true), u"Cards Duplex");
    EXPECT_EQ(SetDuplexSuffix(u"Cards Duplex", false), u"Cards");
    // The suffix is recognised in any case, so it is not added twice.
    EXPECT_EQ(SetDuplexSuffix(u"Cards DUPLEX", true), u"Cards DUPLEX");
    EXPECT_EQ(SetDuplexSuffix(u" Duplex", false), u" Duplex") << "seven characters only: no name left";
}

TEST(TemplatePageRules, PageSizeTextSplitsIntoWidthAndHeight)
{
    struct Case {
        const char16_t* text;
        const char16_t* width;
        const char16_t* height;
    };
    // An x in either case closes the width. In the third text the blanks in front are skipped, 12
    // becomes the width, and the i of "in" ends the scan with 18 as the height.
    const Case cases[] = {
        {u"3.5 x 2", u"3.5", u"2"},
        {u"3.5x2", u"3.5", u"2"},
        {u"  12 X 18 in", u"12", u"18"},
        {u"3.5\" x 2\"", u"3.5", u"2"},  // marks after a point are skipped
        {u"12in x 18", u"", u"12"},      // a letter ends the scan; the open number is the height
    };
    for (const Case& c : cases) {
        const PageSizeTexts texts = SplitPageSizeText(c.text);
        EXPECT_EQ(texts.width, c.width) << platform::Utf16ToUtf8(c.text);
        EXPECT_EQ(texts.height, c.height) << platform::Utf16ToUtf8(c.text);
    }
}

TEST_F(CustomNames, PageSizeTextAgainstAFormRecord)
{
    MultiUpSettings_record record;
    record.pageWidthDots = 1050;
    record.pageHeightDots = 600;
    EXPECT_TRUE(PageSizeTextMatchesRecord(doc(), record, u"3.5 x 2", UnitInch));
    // Width and height are compared in order, so the same page turned is no match.
    EXPECT_FALSE(PageSizeTextMatchesRecord(doc(), record, u"2 x 3.5", UnitInch));
    record.pageWidthDots = 3600;
    record.pageHeightDots = 5400;
    EXPECT_TRUE(PageSizeTextMatchesRecord(doc(), record, u"12 x 18", UnitInch));
}

TEST(TemplatePageRules, BleedRoomAndGaps)
{
    ImportTemplateStructure t;
    t.type = kTemplateVoruVod;
    t.upColumns = 2;
    t.upRows = 1;
    t.designWidth = 970000;
    t.designHeight = 600000;
    t.pitchHorizontal = 1000000;
    t.marginLeft = t.marginRight = 150000;
    t.marginTop = t.marginBottom = 200000;
    // Gap 30,000 across; the margins down; halved; the default bleed caps it.
    EXPECT_EQ(BleedRoomOfTemplate(t, 37500), 15000);
    EXPECT_EQ(BleedProposalForGaps(t, 970000, 600000, 40000), 30000) << "30,000 below 40,000 - 500";
    // The gap of 30,000 is measured against 30,400 - 500 = 29,900 and is wide enough, so no
    // smaller bleed is proposed.
    EXPECT_EQ(BleedProposalForGaps(t, 970000, 600000, 30400), std::nullopt);
    t.upColumns = 1;
    EXPECT_EQ(BleedRoomOfTemplate(t, 37500), 37500) << "one up: the margins, capped by twice the default";
    EXPECT_EQ(BleedProposalForGaps(t, 970000, 600000, 400000), std::nullopt) << "a single up is not checked";
    // With three columns the gap of 30,000 is back and far too small for 400,000, so it is the
    // type alone that stops the proposal.
    t.upColumns = 3;
    t.type = kTemplateCards;
    EXPECT_EQ(BleedProposalForGaps(t, 970000, 600000, 400000), std::nullopt) << "only VoruVod";
}

TEST(TemplatePageRules, OrientationLetterOfCutterForms)
{
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    // The letter is changed only between underscores and before a short number; six digits, a
    // missing underscore or another letter leave the name alone. A small p becomes a capital P and
    // not L.
    const Case cases[] = {
        {u"VUVLetterTemplate_L_19", u"VUVLetterTemplate_P_19"},
        {u"VUVLetterTemplate_p_19", u"VUVLetterTemplate_P_19"},
        {u"VUVLetterTemplate_P_2", u"VUVLetterTemplate_L_2"},
        {u"VUVLetterTemplate_L_123456", u"VUVLetterTemplate_L_123456"},
        {u"VUVLetterTemplateL19", u"VUVLetterTemplateL19"},
        {u"VUVLetterTemplate_X_2", u"VUVLetterTemplate_X_2"},
    };
    for (const Case& c : cases) {
        CString name = c.in;
        EXPECT_EQ(ToggleTemplateOrientationLetter(name), CString(c.in) != c.out);
        EXPECT_EQ(name, c.out);
    }
}

TEST(TemplatePageRules, QuarterTurnsOfTemplateAndRecord)
{
    ImportTemplateStructure t;
    t.upRows = 2;
    t.upColumns = 5;
    // Four different margins show the direction of the turn, which equal ones would hide.
    t.marginLeft = 1;
    t.marginTop = 2;
    t.marginRight = 3;
    t.marginBottom = 4;
    t.pitchHorizontal = 1050000;
    t.pitchVertical = 600000;
    t.multiUpMode = kMultiUpRows;
    t.layoutForm1 = u"VUVLetterTemplate_L_2.dtd";
    t.feedCode = 1;
    // From orientation 0 the turn moves left to top, top to right, right to bottom and bottom to
    // left, and returns the new orientation. Rows and columns, the pitches, the filling order, the
    // letter in the form name and the feed code change along with it.
    EXPECT_EQ(RotateTemplateQuarterTurn(t, 0, true), 1u);
    EXPECT_EQ(t.upRows, 5u);
    EXPECT_EQ(t.upColumns, 2u);
    EXPECT_EQ((std::array{t.marginTop, t.marginRight, t.marginBottom, t.marginLeft}), (std::array{1, 2, 3, 4}));
    EXPECT_EQ(t.multiUpMode, kMultiUpColumns);
    EXPECT_EQ(t.pitchHorizontal, 600000);
    EXPECT_EQ(t.layoutForm1, u"VUVLetterTemplate_P_2.dtd");
    EXPECT_EQ(t.feedCode, 2u);
    // From orientation 1 the turn goes the other way. A second turn in the first direction would
    // leave 3 on the left instead of 1.
    EXPECT_EQ(RotateTemplateQuarterTurn(t, 1, true), 0u);
    EXPECT_EQ((std::array{t.marginLeft, t.marginTop, t.marginRight, t.marginBottom}), (std::array{1, 2, 3, 4}))
        << "a turn back puts the margins back";

    MultiUpSettings_record record;
    record.SetOrientation(3);
    record.flags |= MultiUpSettings_record::kPortrait;
    record.pageWidth.value = 10;
    record.pageHeight.value = 20;
    TurnSettingsRecordQuarter(record);
    // Two turns move the orientation by two within 0 to 3, so 3 ends at 1, while the portrait flag
    // and the page sizes swap twice and end as they began.
    TurnSettingsRecordQuarter(record);
    EXPECT_EQ(record.Orientation(), 1u);
    EXPECT_TRUE(record.IsPortrait());
    EXPECT_EQ(record.pageWidth.value, 10);
}

}  // namespace
