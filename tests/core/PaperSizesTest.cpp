/*
 * Checks the table of paper sizes, the codes that point into it, and the page setup that stores
 * them. Sides are held in thousandths of a 300-per-inch dot, so Letter is 2550000 by 3300000. One
 * call classifies two sides, another looks for a paper that holds a page, and the codes found are
 * packed into the flag word of the setup. Code 16 is the answer when no paper matches. The last
 * tests apply a page definition, which may turn the page unless its orientation is fixed.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/PaperSizes.h"
#include "model/OrvexDoc_struct.h"
#include "model/PDE_record.h"

namespace {

class PaperSizes : public CoreFixture {};

TEST(PaperClassification, FindsSizesWithinThreeDotsInEitherOrder)
{
    struct Case { int32_t a, b; int code; };
    // The tolerance includes three dots: 2553 by 3297 is still Letter, 2550 by 3300, while 2554 is
    // four dots off and gives 16. The order of the sides does not matter.
    const Case cases[] = {
        {2553000, 3297000, 0}, {2554000, 3300000, 16}, {3300000, 2550000, 0}, {5100000, 5100000, 16},
        {2480310, 3507870, 3}, {3900000, 2550000, 22}, {7800000, 7800000, 17}, {22500000, 22500000, 23},
        {2149602, 3035427, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyPaperSize(c.a, c.b), c.code) << c.a << " x " << c.b;
}

TEST(PaperTable, SizesNamesAndDots)
{
    // Code 16 has an entry without a size, so a caller that divides by its sides has to check
    // first.
    EXPECT_EQ(PaperSizeFromIndex(16).longSide, 0);
    // 23 and codes outside the table fall back to the sides of Letter instead of failing.
    for (int code : {23, 24, -1}) {
        EXPECT_EQ(PaperSizeFromIndex(code).longSide, 3300000);
        EXPECT_EQ(PaperSizeFromIndex(code).shortSide, 2550000);
    }
    EXPECT_EQ(PaperSizeFromIndex(2).longSide, 4960625);
    EXPECT_EQ(PaperSizeName(0), u"Letter (8.5\"x11\")");
    EXPECT_EQ(PaperSizeName(24), u"");
    EXPECT_EQ(PaperSizeDots(19)->longSide, 3600);
    // Unlike the lookup by index, this one has no fallback and returns nothing for a code outside
    // the table.
    EXPECT_FALSE(PaperSizeDots(24));
    EXPECT_TRUE(IsMetricPaperCode(22));
    EXPECT_FALSE(IsStandardPaperCode(16));
}

TEST_F(PaperSizes, FitFindsTheFirstSizeThatHoldsThePage)
{
    struct Case { int32_t w, h; bool exact; int code; };
    // Without exact, a page that is smaller than a paper fits it: 2400 by 3000 goes on Letter, but
    // gives 16 when an exact match is asked for. The search does not simply follow the codes: 2100
    // by 3000 gets 5, about 2150 by 3035, although Letter would hold it too.
    const Case cases[] = {
        {2400, 3000, false, 0}, {2400, 3000, true, 16}, {2100, 3000, false, 5}, {2480, 3508, true, 3},
        {3000, 3200, false, 0}, {4200, 9000, true, 7}, {23000, 23000, false, 16},
    };
    for (const Case& c : cases) {
        const PaperFit fit = FitPaperSizeCode(doc(), value_unit::Resolved(c.w * 1000, 0),
                                              value_unit::Resolved(c.h * 1000, 0), c.exact);
        EXPECT_EQ(fit.code, c.code) << c.w << " x " << c.h << (c.exact ? " exact" : "");
    }
}

TEST_F(PaperSizes, CodesLiveInTheFlagWord)
{
    MultiUpSettings_record record;
    // The low part of the code starts at bit 12 and a separate flag adds 16, so 7 + 16 = 23.
    record.flags = (7u << 12) | MultiUpSettings_record::kPageCodeHigh;
    EXPECT_EQ(GetPaperSizeCode(record, false), 23);
    // The setup holds two codes, chosen by the second argument; writing one must leave the bits of
    // the other alone.
    SetPaperSizeCode(record, true, 18);
    EXPECT_EQ(GetPaperSizeCode(record, true), 18);
    EXPECT_EQ(GetPaperSizeCode(record, false), 23);
}

TEST_F(PaperSizes, ACustomPageOfExactlyA4BecomesA4)
{
    doc().PageSetup.flags = MultiUpSettings_record::kCustomPage;
    // Whole dots differ a little from the 2480310 by 3507870 that classifies as code 3, but lie
    // within its tolerance.
    doc().PageSetup.pageWidth = value_unit::Resolved(2480000, 0);
    doc().PageSetup.pageHeight = value_unit::Resolved(3508000, 0);
    EXPECT_TRUE(UpdatePaperSizeCodes(doc(), false));
    EXPECT_EQ(GetPaperSizeCode(doc().PageSetup, false), 3);
    EXPECT_FALSE(doc().PageSetup.flags & MultiUpSettings_record::kCustomPage);
    EXPECT_FALSE(doc().PageSetup.flags & MultiUpSettings_record::kLargePaper);
}

TEST_F(PaperSizes, PaperSizesFollowTheOrientation)
{
    MultiUpSettings_record& setup = doc().PageSetup;
    // Assigning the whole word also sets the paper code to 0, so both orientations are tried with
    // Letter.
    setup.flags = MultiUpSettings_record::kPortrait;
    const auto portrait = Paper_sizes(doc(), setup);
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width, 2550000);
    EXPECT_EQ(portrait->height, 3300000);
    // The call returns the size and also stores it in the setup it was given.
    EXPECT_EQ(setup.pageWidth.value, 2550000);
    setup.flags = 0;
    EXPECT_EQ(Paper_sizes(doc(), setup)->width, 3300000);
    SetPaperSizeCode(setup, false, 23);
    // Code 23 has no size here: the result is empty and one message is reported, so the result has
    // to be tested before use.
    EXPECT_FALSE(Paper_sizes(doc(), setup));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11005});
}

// Builds a definition of 36 by 50 dots with its origin at 1 and 2. The four values differ so that
// a mix-up would show.
PDE_record Definition(const char* name, uint32_t flags)
{
    PDE_record pde;
    pde.name = name;
    pde.flags = flags;
    pde.width = value_unit::Resolved(36000, UnitInch);
    pde.height = value_unit::Resolved(50000, UnitInch);
    pde.originX = value_unit::Resolved(1000, UnitInch);
    pde.originY = value_unit::Resolved(2000, UnitInch);
    return pde;
}

TEST_F(PaperSizes, PageDefinitionSetsTheOrientationWhenThePageLeavesItFree)
{
    const PDE_record pde = Definition("CARD", PDE_record::kSizeGiven | PDE_record::kOriginGiven | PDE_record::kPortrait
                                                  | PDE_record::kInverse);
    // The top four bits are set beforehand to prove that applying a definition clears them.
    doc().PageDefinitionWord = 0xF000;
    EXPECT_TRUE(ApplyPageDefinitionOrientation(doc(), pde));
    // Portrait and inverse together give orientation 3.
    EXPECT_EQ(doc().PageSetup.Orientation(), 3u);
    EXPECT_TRUE(doc().PageSetup.IsPortrait());
    EXPECT_EQ(doc().PageDefinitionWord, 0x433u) << "applied, origin, b4-5, b10 from the size bit, b12-15 cleared";
    // The document keeps a pointer, not a copy, so a definition has to live as long as the
    // document uses it.
    EXPECT_EQ(doc().PageDefinition, &pde);
    // The sizes are stored as width, height, origin x and origin y, so 1 is the height and 3 the
    // vertical origin.
    EXPECT_EQ(doc().PageDefinitionSizes[1].value, 50000);
    EXPECT_EQ(doc().PageDefinitionSizes[3].value, 2000);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(PaperSizes, PageDefinitionOfAnotherOrientationIsRefusedWhenThePageFixesIt)
{
    struct Case { uint32_t setupFixed; uint32_t wordFixed; uint32_t pdeFlags; const char16_t* text; };
    // The orientation can be fixed in two places, by a flag in the page setup or by one in the
    // definition word, and either is enough to refuse a portrait definition on this landscape
    // page.
    const Case cases[] = {
        {MultiUpSettings_record::kOrientationFixed, 0, PDE_record::kPortrait | PDE_record::kInverse,
         u"PDE CARD conflicts with INVERSE Landscape mode selected"},
        {0, kPageDefinitionKeepsOrientation, PDE_record::kPortrait, u"PDE CARD conflicts with Landscape mode selected"},
    };
    for (const Case& c : cases) {
        host_.shown.clear();
        doc().PageSetup = MultiUpSettings_record{};
        doc().PageSetup.flags |= c.setupFixed;
        doc().PageDefinitionWord = c.wordFixed;
        // Cleared with the rest of the state, so that the null check below can show that a refusal
        // stores nothing.
        doc().PageDefinition = nullptr;
        const PDE_record pde = Definition("CARD", PDE_record::kSizeGiven | c.pdeFlags);
        EXPECT_FALSE(ApplyPageDefinitionOrientation(doc(), pde));
        EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8072}));
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_NE(host_.shown[0].text.find(c.text), CString::npos) << platform::Utf16ToUtf8(host_.shown[0].text);
        EXPECT_EQ(doc().PageSetup.Orientation(), 0u);
        // A refusal must leave the word as it was, without a half-applied definition.
        EXPECT_EQ(doc().PageDefinitionWord, c.wordFixed);
        EXPECT_EQ(doc().PageDefinition, nullptr);
    }
    // A definition that agrees with the fixed page is taken.
    doc().PageDefinitionWord = kPageDefinitionKeepsOrientation;
    const PDE_record landscape = Definition("WIDE", PDE_record::kSizeGiven);
    EXPECT_TRUE(ApplyPageDefinitionOrientation(doc(), landscape));
    // Compared with 0x433 above, bit 1 is off because this definition gives no origin, and bit 2
    // is on, the word having started with the flag that keeps the orientation.
    EXPECT_EQ(doc().PageDefinitionWord, 0x435u);
    EXPECT_EQ(doc().PageSetup.Orientation(), 0u);
}

}  // namespace
