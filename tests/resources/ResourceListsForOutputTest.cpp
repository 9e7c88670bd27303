#include <gtest/gtest.h>

#include <string>

#include "core/CoreFixture.h"
#include "fonts/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "resources/ResourceListsForOutput.h"
#include "resources/ResourceNameRecords.h"

namespace {

class ResourceLists : public CoreFixture {};

TEST_F(ResourceLists, FormEntriesAndShortNames)
{
    EXPECT_EQ(FormResourceEntry(u"/forms/Card.frm", 0), u"Card.FSL");
    EXPECT_EQ(FormResourceEntry(u"/forms/Card", 0), u"Card.FSL");
    EXPECT_EQ(FormResourceEntry(u"/forms/Card.dtd", 0), u"/forms/Card.dtd");
    EXPECT_EQ(FormResourceEntry(u"/forms/biz-card2024.frm", kResourceShortNames), u"BIZCAR.FSL");
    EXPECT_EQ(ShortenResourceBase(u"LongerThanEight", kResourceEightCharacterNames), u"LongerTh");
    EXPECT_EQ(PrefixFolderIfRelative(u"a.fnt", u"/fonts"), u"/fonts/a.fnt");
    EXPECT_EQ(PrefixFolderIfRelative(u"/elsewhere/a.fnt", u"/fonts"), u"/elsewhere/a.fnt");
    std::vector<resource_name> list{{u"A.TIF"}};
    EXPECT_FALSE(IsResourceNameNew(u"A.TIF", list));
    EXPECT_TRUE(IsResourceNameNew(u"a.tif", list));
}

TEST_F(ResourceLists, FontFilesAreListedOnceAndImageVariantsUpTo128)
{
    for (const char16_t* file : {u"TI10.FNT", u"ti10.fnt", u"XCP.FNT"}) {
        font_record& r = *AppendNewFontRecord(doc());
        r.flags = kFontPortrait | kFontLandscape;
        r.variants[VariantPortrait].fileName = u"portrait.fnt";
        r.variants[VariantLandscape].fileName = file;
    }
    font_record& scaled = *AppendNewFontRecord(doc());
    scaled.flags = kFontPortrait | kFontPrinterTemplate;
    scaled.variants[VariantPortrait].fileName = u"scaled.afm";
    CStringArray files;
    ListDocumentFontFiles(doc(), files);
    EXPECT_EQ(files, (CStringArray{u"TI10.FNT", u"XCP.FNT"}));

    ImageVariantTable table;
    ImageVariant variant{u"A.TIF"};
    EXPECT_TRUE(table.Add(variant, false));
    EXPECT_FALSE(table.Add(variant, false));
    variant.modes[0] = 1;
    EXPECT_FALSE(table.Add(variant, true)) << "the modes count only without all variants";
    EXPECT_TRUE(table.Add(variant, false));
    for (uint16_t i = 1; table.Size() < ImageVariantTable::kMaxVariants; ++i) {
        variant.values[0] = i;
        EXPECT_TRUE(table.Add(variant, false));
    }
    variant.values[0] = 9999;
    EXPECT_FALSE(table.Add(variant, false)) << "the 129th variant is not added";
}

}  // namespace
