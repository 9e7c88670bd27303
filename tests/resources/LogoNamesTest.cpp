/*
 * Checks what is left in the document after RemoveLogoNameFromChain or RemoveLogoNameFromFamilies
 * takes a name away. Each test builds font records with dictionary names, counts the definitions,
 * removes a name and then compares the count, the record and the dictionary. A logo record that
 * loses its single name goes entirely, while a family's font stays with its other form.
 */
#include <gtest/gtest.h>

#include "model/font_record.h"
#include "model/ModelFixture.h"
#include "model/Dictionary_record.h"
#include "resources/LogoFont.h"
#include "resources/LogoNames.h"
#include "model/NameDictionary.h"
#include "resources/PrinterLogoFile.h"
#include "resources/ResourceNameRecords.h"
#include "model/font_family_table.h"

namespace {

class LogoNames : public ModelFixture {
protected:
    bool Named(std::u16string_view name, uint32_t kind)
    {
        // A negative result means the name was not found; the bucket number is needed just for the
        // call.
        int bucket = 0;
        return FindDictionaryName(Doc(), name, kind, false, true, 0, 0, bucket) >= 0;
    }
    size_t Definitions() { return Doc().Fonts.definitions.size(); }
};

TEST_F(LogoNames, ALogoLosesItsNameAndGoesWithItsLastForm)
{
    const LogoFont logo;
    font_record* badge = DefineLogoFromFile(Doc(), u"Badge", logo, u"BADGE.LGO", 1);
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(DefineLogoFromFile(Doc(), u"Crest", logo, u"CREST.LGO", 0), nullptr);
    // The record is freed with its name, so badge must not be followed after the removal and this
    // slot has to be cleared.
    Doc().FontTable.fontSlots[3] = badge;
    const size_t before = Definitions();

    EXPECT_TRUE(RemoveLogoNameFromChain(Doc(), u"Badge"));
    EXPECT_EQ(Definitions(), before - 1);
    EXPECT_EQ(Doc().FontTable.fontSlots[3], nullptr) << "no slot keeps the freed record";
    EXPECT_FALSE(Named(u"Badge", kDictLogo));
    EXPECT_TRUE(Named(u"Crest", kDictLogo));
    EXPECT_FALSE(RemoveLogoNameFromChain(Doc(), u"Badge"));
    EXPECT_FALSE(RemoveLogoNameFromChain(Doc(), u"Nowhere"));
}

TEST_F(LogoNames, AFamilyFontLosesOnlyTheFormOfThatName)
{
    auto& family = Doc().Fonts.families.emplace_back(std::make_unique<font_family_table>());
    font_record* record = AppendNewFontRecord(Doc());
    ASSERT_NE(record, nullptr);
    record->family = family.get();
    // Bits 0 and 1 mark variants 0 and 1 as present; removing the first must turn 0x3 into 0x2.
    record->flags = 0x3;
    record->variants[0].nameRecord = AddDictionaryName(Doc(), u"OLDLOGO", kDictFont, 1, false, false, true, false, 0, record);
    record->variants[1].nameRecord = AddDictionaryName(Doc(), u"KEEP", kDictFont, 0, false, false, true, false, 0, record);
    const size_t before = Definitions();

    // False comes back although the name and its form are removed, so it must not be read as
    // "nothing changed".
    EXPECT_FALSE(RemoveLogoNameFromFamilies(Doc(), u"OLDLOGO"));
    EXPECT_EQ(record->flags & kFontVariantFlags, 0x2u);
    EXPECT_EQ(record->variants[0].nameRecord, nullptr);
    EXPECT_FALSE(Named(u"OLDLOGO", kDictFont));
    EXPECT_TRUE(Named(u"KEEP", kDictFont));
    EXPECT_EQ(Definitions(), before) << "the family's record stays";
}

}  // namespace
