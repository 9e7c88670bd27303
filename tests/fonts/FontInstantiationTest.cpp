/*
 * Defines fonts by name in a document's font table and checks the records that result. The name
 * carries size, weight, symbol set and orientation, while a template supplies the widths and
 * heights to be scaled. DefineFontSlot turns a name such as Arial12B-8UP into a numbered slot, and
 * the measuring calls then work on that number. Slots are plain pointers to records that equal
 * names share, so pointers are compared as well as values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "fonts/FontFixture.h"
#include "fonts/FontInstantiation.h"
#include "model/FontMetrics.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "platform/fonts/FontResolver.h"
#include "platform/fonts/ScaledFont.h"

namespace {

// Gives the tests two scalable templates, Arial of weight 4 and Heavy of weight 9; the weight sits
// in the top four bits of the flags.
class FontInstantiation : public FontFixture {
protected:
    FontInstantiation()
    {
        // A scalable outline font: widths in thousandths of an em.
        font_record& arial = AddTemplate({{1, u"Arial"}}, kFontPrinterTemplate | kFontEmUnits | (4u << 28));
        // The widths are indexed by code minus firstCode, so their number must be lastCode -
        // firstCode + 1.
        arial.firstCode = 0x20;
        arial.lastCode = 0x7E;
        arial.widths.assign(0x7E - 0x20 + 1, 500);
        arial.widths['a' - 0x20] = 556;
        arial.cellHeight = 1150;
        arial.ascent = kNoAscent;
        AddTemplate({{1, u"Heavy"}}, kFontPrinterTemplate | kFontEmUnits | (9u << 28));
    }
    font_record* Slot(int n) { return doc().FontTable.fontSlots[static_cast<size_t>(n)]; }
};

TEST_F(FontInstantiation, ScalableFontsAreMadeOncePerName)
{
    // The same name takes a new number at each call but shares one record; another size, 10
    // instead of 12, makes a second record.
    EXPECT_EQ(DefineFontSlot(doc(), u"Arial12B-8UP", true, false, true), 1);
    EXPECT_EQ(DefineFontSlot(doc(), u"Arial12B-8UP", true, false, true), 2);
    EXPECT_EQ(DefineFontSlot(doc(), u"Arial10-8UP", true, false, true), 3);
    EXPECT_EQ(Slot(1), Slot(2));
    EXPECT_NE(Slot(1), Slot(3));
    const font_record& r = *Slot(1);
    EXPECT_EQ(r.pointSize, 1200);
    EXPECT_EQ(r.resolution, 600);
    // The number times 32 plus the letter's place in the alphabet, where U is the 21st.
    EXPECT_EQ(r.symbolSet, 8 * 32 + 21);
    EXPECT_EQ(r.Weight(), 10u);  // bold made by instantiation
    EXPECT_TRUE(r.Has(kFontInstantiated));
    EXPECT_FALSE(r.Has(kFontPrinterTemplate));
    EXPECT_FALSE(r.Has(kFontWideWidths));  // every width fits a byte
    // 1150 thousandths of 100 dots are 115. No ascent is given, so it becomes three quarters of
    // that, 86.25 cut to 86.
    EXPECT_EQ(r.cellHeight, 115);
    EXPECT_EQ(r.ascent, 86);
    EXPECT_EQ(GetFontVariantName(&r), u"Arial12B-8UP");
    // 556 thousandths of 100 dots; 28 at 300 dpi.
    EXPECT_EQ(String_width(doc(), u"a", 1, false, true), 56);
    EXPECT_EQ(String_width(doc(), u"a", 1, false, false), 28);
    EXPECT_EQ(Char_heights(doc(), 1).height, 58);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FontInstantiation, PointSizesAreLimited)
{
    struct Case {
        const char16_t* name;
        int size;
        bool reported;
    };
    // Sizes are held in hundredths of a point. 2 and 600 points are themselves allowed; 1.5 is
    // raised to 200 and 700 lowered to 60000, with a message.
    const Case cases[] = {
        {u"Arial1.5-8UP", 200, true},
        {u"Arial700-8UP", 60000, true},
        {u"Arial2-8UP", 200, false},
        {u"Arial600-8UP", 60000, false},
    };
    for (const Case& c : cases) {
        host_.shown.clear();
        const int n = DefineFontSlot(doc(), c.name, true, false, true);
        ASSERT_GT(n, 0);
        EXPECT_EQ(Slot(n)->pointSize, c.size);
        EXPECT_EQ(ShownIds(), c.reported ? std::vector<uint32_t>{8094} : std::vector<uint32_t>{});
    }
}

TEST_F(FontInstantiation, BoldOnlyRaisesLightWeights)
{
    ASSERT_EQ(DefineFontSlot(doc(), u"Heavy12B-8UP", true, false, true), 1);
    // The B raises Arial from 4 to 10 but leaves 9 as it is.
    EXPECT_EQ(Slot(1)->Weight(), 9u);
}

TEST_F(FontInstantiation, OrientationLetterChoosesTheVariant)
{
    ASSERT_EQ(DefineFontSlot(doc(), u"Arial12-8UI", true, false, true), 1);
    const font_record& r = *Slot(1);
    EXPECT_FALSE(r.HasVariant(VariantPortrait));
    EXPECT_EQ(GetVariantNameByCode(r, 3), u"Arial12-8UI");
    EXPECT_EQ(FontNumberOrientation(doc().FontTable, 1), 3);
    // 55.6 dots are rounded to 56 for each character before adding; rounding the sum instead would
    // give 111.
    EXPECT_EQ(String_width(doc(), u"aa", 1, false, true), 112);
}

TEST_F(FontInstantiation, ScalableFontWithoutSizeTakesTwelvePoints)
{
    ASSERT_EQ(DefineFontSlot(doc(), u"Arial", true, false, true), 1);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8076});
    EXPECT_EQ(Slot(1)->pointSize, 1200);
}

TEST_F(FontInstantiation, FixedFontKeepsOnlyTheRequestedVariant)
{
    font_record& fixed = AddTemplate({{1, u"FIXP"}, {0, u"FIXL"}, {3, u"FIXI"}, {2, u"FIXJ"}}, kFontEmUnits);
    // The inverse portrait variant gets no file of its own. The template lists portrait first, yet
    // the landscape file is the one taken over, so the order of that list does not decide.
    fixed.variants[VariantLandscape].fileName = u"FIXL.FNT";
    fixed.variants[VariantPortrait].fileName = u"FIXP.FNT";
    ASSERT_EQ(DefineFontSlot(doc(), u"FIXI", true, false, true), 1);
    const font_record& r = *Slot(1);
    EXPECT_EQ(r.flags & kFontVariantFlags, kFontInversePortrait);
    EXPECT_EQ(r.variants[VariantInversePortrait].fileName, u"FIXL.FNT");  // the first dropped file
    EXPECT_EQ(FontNumberOrientation(doc().FontTable, 1), 3);
    // The template keeps its variants.
    EXPECT_EQ(fixed.flags & kFontVariantFlags, kFontVariantFlags);
}

TEST_F(FontInstantiation, MissingNamesFallBackToTheDefaultRecordWhenAsked)
{
    // The result stays false even when the default record fills the slot, so a caller must look at
    // the slot to learn whether it holds a font.
    EXPECT_FALSE(LoadFontIntoSlot(doc(), u"Nothing", 0, false, true));
    EXPECT_EQ(Slot(0), nullptr);
    doc().Fonts.defaultRecords[0] = doc().Fonts.definitions.front().get();
    EXPECT_FALSE(LoadFontIntoSlot(doc(), u"Nothing", 0, false, true));
    ASSERT_NE(Slot(0), nullptr);
    EXPECT_EQ(Slot(0)->pointSize, 1200);
}

// A font shown through an OS face (a TrueType face, a standard PostScript
// face) takes its widths from that face, as the drawing layer measures it.
TEST_F(FontInstantiation, SubstitutesMeasureLikeTheirFaces)
{
    const std::u16string faces[] = {u"Arial", u"Helvetica", u"Times New Roman", u"Courier"};
    // A list, because the templates keep pointers to its entries and adding to a list does not
    // move the earlier ones.
    std::list<font_family_table> families;
    int number = 0;
    for (const std::u16string& faceName : faces) {
        SCOPED_TRACE(std::string(faceName.begin(), faceName.end()));
        const std::u16string family = faceName.substr(0, 4);
        font_record& tt = AddTemplate({{1, family}}, kFontPrinterTemplate | kFontTrueTypeSubstitute);
        tt.family = &families.emplace_back();
        tt.family->faceName = faceName;
        ++number;
        ASSERT_EQ(DefineFontSlot(doc(), family + u"12-8UP", true, false, true), number);
        const font_record& r = *Slot(number);
        EXPECT_FALSE(r.Has(kFontWideWidths));

        const auto face = platform::SystemFontResolver().Face(faceName);
        ASSERT_NE(face, nullptr);
        const platform::ScaledFont scaled(face, 12.0 * 600 / 72);
        int expected = 0;
        for (char16_t c : std::u16string_view(u"Hello, World"))
            expected += static_cast<int>(std::lround(scaled.CharAdvance(c)));
        EXPECT_EQ(String_width(doc(), u"Hello, World", number, false, true), expected);
        EXPECT_EQ(r.Has(kFontFixedPitch), faceName == u"Courier");
    }
    doc().Fonts.instantiated.clear();  // before the family entries go
    // The slots hold plain pointers to the records just cleared, so the table is emptied too.
    doc().FontTable = doc_font_table{};
}

}  // namespace
