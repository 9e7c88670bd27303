// Alias families entered outside a resource-set statement (a missing font
// given a substitute, a registered Type 1 font): their form, style word and
// members.

#include <gtest/gtest.h>

#include <vector>

#include "model/SymbolSets.h"
#include "fonts/FontFixture.h"
#include "model/OrvexDoc_struct.h"
#include "model/Dictionary_record.h"
#include "resources/FontAliases.h"
#include "model/alias_family_record.h"

namespace {

class DefineFontFamilies : public FontFixture {};

TEST_F(DefineFontFamilies, MembersStandForTheRecordsFormOfTheirOrientation)
{
    font_record& dravis = AddTemplate({{1, u"Dravis-P"}, {3, u"Dravis-I"}}, 0);
    std::vector<Dictionary_record*> members;
    ASSERT_EQ(AddFontAlias(doc(), u"Heading", true, true, members, kDictFontAlias, &dravis), FontAliasResult::Added);
    ASSERT_EQ(AddFontAlias(doc(), u"Title", true, true, members, kDictFontAlias, &dravis), FontAliasResult::Added);
    FontFamilyStyle style;
    style.weight = 11;
    style.styleBits = 1;
    style.pointSize = 1200;
    style.symbolSet = u"8U";
    EXPECT_EQ(DefineFontFamily(doc(), &dravis, nullptr, members, true, true, style), 2);
    ASSERT_EQ(doc().Fonts.aliasFamilies.size(), 1u);
    const alias_family_record& family = *doc().Fonts.aliasFamilies.back();
    EXPECT_EQ(family.form, dravis.variants[VariantInversePortrait].nameRecord);
    EXPECT_EQ(family.OrientationCode(), 3);
    EXPECT_EQ(family.Weight(), 11);
    EXPECT_TRUE(family.Italic());
    EXPECT_EQ(family.symbolSet, ParseSymbolSet(doc(), u"8U"));
    EXPECT_EQ(family.pointSize, 1200);
    for (const Dictionary_record* member : members)
        EXPECT_EQ(member->resource, &family);

    // A scaled font's family is always its portrait form; nothing to stand
    // for makes no family.
    font_record& scaled = AddTemplate({{1, u"Sorel"}}, kFontPrinterTemplate);
    EXPECT_EQ(DefineFontFamily(doc(), &scaled, nullptr, {}, false, false, {}), 0);
    EXPECT_EQ(doc().Fonts.aliasFamilies.back()->form, scaled.variants[VariantPortrait].nameRecord);
    EXPECT_EQ(DefineFontFamily(doc(), nullptr, nullptr, members, true, false, style), 0);
    EXPECT_EQ(doc().Fonts.aliasFamilies.size(), 2u);
}

}  // namespace
