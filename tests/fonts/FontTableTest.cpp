/*
 * Checks how font and logo numbers are given out, found, marked as used and resolved to records.
 * Fonts take numbers 1 to 256 and logos 257 to 384 in one slot table, with number 0 for the
 * default font. DefineFontSlot hands out the next number of a range or returns -1, the Find
 * functions search by name, and CheckFontNumber and EnsureCurrentFont settle which number is used.
 * The last tests remove definitions and records, and put questions to single records.
 */
#include <gtest/gtest.h>

#include "fonts/FontFixture.h"
#include "model/FontLookup.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "platform/text/Utf.h"
#include "platform/text/FixedField.h"

namespace {

class FontTable : public FontFixture {
protected:
    FontTable()
    {
        // Outline fonts need no file of their own.
        AddTemplate({{1, u"MONO"}}, kFontEmUnits | kFontFixedPitch);
        AddTemplate({{1, u"LOGOP"}, {0, u"LOGOL"}}, kFontLogo | kFontEmUnits);
        // A font statement of the resource set that names a logo.
        AddTemplate({{0, u"SIGNL"}}, kFontLogo | kFontEmUnits, kDictFont);
    }
    doc_font_table& table() { return doc().FontTable; }
};

TEST_F(FontTable, MasksAreMostSignificantBitFirst)
{
    // The bits cover numbers 0 to 383: 33 is the second bit of word 1, and 256 the first of the
    // logo words.
    MarkFontUsed(doc(), 0);
    MarkFontUsed(doc(), 33);
    MarkFontUsed(doc(), 256);
    MarkFontUsed(doc(), 384);  // no bit of its own
    EXPECT_EQ(table().usedFonts[0], 0x80000000u);
    EXPECT_EQ(table().usedFonts[1], 0x40000000u);
    EXPECT_EQ(table().usedLogos[0], 0x80000000u);
    EXPECT_TRUE(IsFontMarkedUsed(table(), 256));
    EXPECT_FALSE(IsFontMarkedUsed(table(), 384));
    EXPECT_FALSE(IsFontMarkedUsed(table(), 1));

    // Orientation bits of a number live at number - 1, fonts and logos apart.
    SetFontOrientationCode(doc(), OrientationPosition(1), 3);
    // Number 258 has position 257, the second logo position. Code 2 is split over two masks: the
    // bit worth 1 stays clear and the bit worth 2 is set.
    SetFontOrientationCode(doc(), OrientationPosition(258), 2);
    EXPECT_EQ(table().fontOrientBit0[0], 0x80000000u);
    EXPECT_EQ(table().fontOrientBit1[0], 0x80000000u);
    EXPECT_EQ(table().logoOrientBit0[0], 0u);
    EXPECT_EQ(table().logoOrientBit1[0], 0x40000000u);
    EXPECT_EQ(FontNumberOrientation(table(), 0), 3);  // number 0 shares position 0
    EXPECT_EQ(FontNumberOrientation(table(), 258), 2);
}

TEST_F(FontTable, PositionOutsideTheTableIsReportedNotFatal)
{
    // Both start as true so that a write of false would show. A caller has to set them first, as a
    // bad position gives no answer.
    bool bit0 = true, bit1 = true;
    Font_information(doc(), 384, bit0, bit1);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11040});
    EXPECT_TRUE(endedWith_.empty());
    EXPECT_TRUE(bit0 && bit1);  // outputs untouched
    SetFontInformation(doc(), 384, true, true);  // ignored
}

TEST_F(FontTable, TheTwoHundredFiftySeventhFontIsRefused)
{
    for (int n = 1; n <= 256; ++n)
        ASSERT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), n);
    EXPECT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), -1);
    EXPECT_EQ(table().fontCount, 256);
    EXPECT_EQ(table().formFontCount, 256);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11017});
    EXPECT_NE(host_.shown.back().text.find(u"(256)"), CString::npos);
    // One record serves every slot of the same name.
    EXPECT_EQ(table().fontSlots[1], table().fontSlots[256]);
    EXPECT_EQ(doc().Fonts.instantiated.size(), 1u);
}

TEST_F(FontTable, TheHundredTwentyNinthLogoIsRefused)
{
    for (int n = 1; n <= 128; ++n)
        ASSERT_EQ(DefineFontSlot(doc(), u"LOGOP", true, true, true), 256 + n);
    EXPECT_EQ(table().lastLogoNumber, 384);
    // Nothing here calls MarkFontUsed: defining the logo marked it. 383 is tested because 384 has
    // no bit.
    EXPECT_TRUE(IsFontMarkedUsed(table(), 383));
    EXPECT_EQ(DefineFontSlot(doc(), u"LOGOL", true, true, true), -1);
    EXPECT_EQ(table().lastLogoNumber, 384);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11015});
    EXPECT_NE(host_.shown.back().text.find(u"(128)"), CString::npos);
    EXPECT_EQ(FindLogoNumber(doc(), u"LOGOP"), 257);
}

TEST_F(FontTable, ALogoNamedAsAFontMovesToTheLogoRange)
{
    // MONO takes font 1 first, so a font count left raised by the move would show as 2.
    ASSERT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), 1);
    const int logo = DefineFontSlot(doc(), u"SIGNL", true, false, true);
    EXPECT_EQ(logo, 257);
    EXPECT_EQ(table().fontCount, 1);
    EXPECT_EQ(table().formFontCount, 1);
    EXPECT_EQ(table().formLogoCount, 1);
    EXPECT_EQ(table().lastLogoNumber, 257);
    ASSERT_NE(table().fontSlots[257], nullptr);
    EXPECT_TRUE(table().fontSlots[257]->Has(kFontLogo));
    EXPECT_EQ(table().fontSlots[2], nullptr);  // no stale font slot
    EXPECT_EQ(FontNumberOrientation(table(), 257), 0);  // landscape, as found
    // Not a match: for a name without a font slot the search gives the next free number, here
    // fontCount + 1.
    EXPECT_EQ(FindFontNumber(doc(), u"SIGNL"), 2);
    EXPECT_EQ(FindLogoNumber(doc(), u"SIGNL"), 257);
}

TEST_F(FontTable, AnUnknownNameLeavesAGapAndIsNoted)
{
    // No font or logo is defined yet, so these are the first free numbers of the two ranges. A
    // result therefore does not prove that the name is in the table.
    EXPECT_EQ(FindFontNumber(doc(), u"MONO"), 1);
    EXPECT_EQ(FindLogoNumber(doc(), u"LOGOP"), 257);
    EXPECT_EQ(DefineFontSlot(doc(), u"NOSUCH", true, false, true), -1);
    // Fails like NOSUCH and uses up a number too, which is why MONO gets 3, but it is not added to
    // MissingResources.
    EXPECT_EQ(DefineFontSlot(doc(), u"MICROTEXT6", true, false, true), -1);
    EXPECT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), 3);
    ASSERT_EQ(doc().MissingResources.GetSize(), 1);
    EXPECT_EQ(platform::FieldText(doc().MissingResources[0].name), u"NOSUCH");
    EXPECT_EQ(FindFontNumber(doc(), u"MONO"), 3);
    EXPECT_EQ(FindFontByAnyName(doc(), u"MONO"), 3);
}

TEST_F(FontTable, CheckFontNumberFallsBackToTheDefaultFont)
{
    ASSERT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), 1);
    // The check has a side effect: a number with a font is marked as used, as seen below.
    EXPECT_EQ(CheckFontNumber(doc(), 1), 1);
    EXPECT_EQ(CheckFontNumber(doc(), 5), 0);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11013});
    EXPECT_TRUE(IsFontMarkedUsed(table(), 1));
    EXPECT_FALSE(IsFontMarkedUsed(table(), 0));  // slot 0 is empty
}

TEST_F(FontTable, ALogoUsedAsAFontIsRefused)
{
    ASSERT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), 1);
    // Placed by hand in the font range, since DefineFontSlot would move a logo to the logo range.
    font_record logo;
    logo.flags = kFontLogo;
    PutInSlot(2, logo);
    EXPECT_EQ(CheckFontNumber(doc(), 2), 0);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11014});
}

TEST_F(FontTable, TheCurrentFontIsSetOnce)
{
    ASSERT_EQ(DefineFontSlot(doc(), u"MONO", true, false, true), 1);
    EnsureCurrentFont(doc());
    EXPECT_EQ(doc().Fonts.currentFontNumber, 1);
    EXPECT_TRUE(IsFontMarkedUsed(table(), 1));
    EXPECT_EQ(table().fontSlots[0], nullptr);  // fonts exist: no default font loaded
    // 7 has no font, yet the second call keeps it: a number already set is not checked again.
    doc().Fonts.currentFontNumber = 7;
    EnsureCurrentFont(doc());
    EXPECT_EQ(doc().Fonts.currentFontNumber, 7);
}

TEST_F(FontTable, AnEmptyDocumentTakesTheDefaultPrinterFont)
{
    // Has to be set before EnsureCurrentFont, which needs a record to stand in for the name it
    // cannot find.
    doc().Fonts.defaultRecords[0] = doc().Fonts.definitions.front().get();
    EnsureCurrentFont(doc());
    // "XCP14iso-L" is not in the resource set: the default record stands in.
    ASSERT_NE(table().fontSlots[0], nullptr);
    EXPECT_TRUE(table().fontSlots[0]->Has(kFontInstantiated));
    EXPECT_EQ(doc().Fonts.currentFontNumber, 0);  // no font 1 yet
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{11013});
}

}  // namespace

namespace {

// Adds no templates of its own, so definitions holds just what a test adds; the check for an empty
// list relies on that.
class FontRecordUpkeep : public FontFixture {};

TEST_F(FontRecordUpkeep, RemovingADefinitionByNameDropsItsLastVariant)
{
    font_record& both = AddTemplate({{1, u"TWOP"}, {0, u"TWOL"}}, kFontEmUnits);
    doc().Fonts.defaultRecords[1] = &both;
    EXPECT_TRUE(RemoveFontDefinitionByName(doc(), u"TWOL"));
    EXPECT_EQ(both.flags & kFontVariantFlags, kFontPortrait);
    // The first free number, not a match, as no slot has been defined.
    EXPECT_EQ(FindFontNumber(doc(), u"TWOL"), 1);
    EXPECT_EQ(DefineFontSlot(doc(), u"TWOL", false, false, true), -1);  // the name is gone
    // TWOP is the last variant left, so the whole record goes, and its entry in defaultRecords
    // with it; the reference both must not be read after this.
    EXPECT_TRUE(RemoveFontDefinitionByName(doc(), u"TWOP"));
    EXPECT_TRUE(doc().Fonts.definitions.empty());
    EXPECT_EQ(doc().Fonts.defaultRecords[1], nullptr);
    EXPECT_FALSE(RemoveFontDefinitionByName(doc(), u"TWOP"));
}

TEST_F(FontRecordUpkeep, UnlinkingClearsTheSlotsThatUsedTheRecord)
{
    AddTemplate({{1, u"MONO"}}, kFontEmUnits | kFontFixedPitch);
    ASSERT_EQ(DefineFontSlot(doc(), u"MONO", false, false, true), 1);
    ASSERT_EQ(DefineFontSlot(doc(), u"MONO", false, false, true), 2);
    const font_record* record = doc().FontTable.fontSlots[1];
    // Slots 1 and 2 share this record, so both have to be cleared as it goes, and record must not
    // be read afterwards. The numbers stay spent: the next definition gets 3.
    UnlinkFontRecord(doc(), record);
    EXPECT_EQ(doc().FontTable.fontSlots[1], nullptr);
    EXPECT_EQ(doc().FontTable.fontSlots[2], nullptr);
    EXPECT_TRUE(doc().Fonts.instantiated.empty());
    // The template still names the font.
    EXPECT_EQ(DefineFontSlot(doc(), u"MONO", false, false, true), 3);
}

TEST(FontRecordQuestions, LowerCaseAndDefinedCharacters)
{
    font_record r;
    r.firstCode = 'A';
    r.lastCode = 'y';
    r.widths.assign('y' - 'A' + 1, 10);
    EXPECT_TRUE(FontHasNoLowerCase(r));  // ends before 'z'
    r.lastCode = 'z';
    // The widths have to match the new range. 'b' alone is above 0, which is enough for the font
    // to have small letters.
    r.widths.assign('z' - 'A' + 1, 0);
    r.widths['b' - 'A'] = 9;
    EXPECT_FALSE(FontHasNoLowerCase(r));
    EXPECT_EQ(CountDefinedChars(r), 1);
    r.flags = kFontFixedPitch;
    // A fixed pitch font counts the full 256 codes unless kFontFixedRange limits it to firstCode
    // through lastCode, here 58.
    EXPECT_EQ(CountDefinedChars(r), 256);
    r.flags |= kFontFixedRange;
    EXPECT_EQ(CountDefinedChars(r), 'z' - 'A' + 1);
    EXPECT_EQ(MapFontKindCode(7), 5);
    EXPECT_EQ(MapFontKindCode(16), 4);
    EXPECT_EQ(MapFontKindCode(11), 0);
    font_record sized;
    sized.cellHeight = 100;
    sized.resolution = 600;
    // 100 dots at 600 dpi are a sixth of an inch, or 12 points; a point size in the record goes
    // before this.
    EXPECT_EQ(GetFontCellHeight(sized), 1200);
    sized.pointSize = 1250;
    EXPECT_EQ(GetFontCellHeight(sized), 1250);
}

}  // namespace
