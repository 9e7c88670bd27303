/*
 * Checks the pure decisions behind registering a Type 1 font: which style and encoding names to
 * use, which installed display name to choose, and where a record goes in the PostScript font map.
 * Most cases are input and expected output rows. The map test instead works on one map in
 * sequence, so each expected index depends on the stores before it.
 */
#include <gtest/gtest.h>

#include "fonts/Type1Registration.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

TEST(Type1Registration, StylesAndEncodings)
{
    struct Case {
        int weight;
        bool italic;
        const char16_t* name;
        const char16_t* style;
    };
    // A nonzero weight overrides the name: -3 with "X-Bold" gives Light. With weight 0 the name
    // decides, and the expected result for "Garamond-BoldItalic" is Italic alone, while
    // "Futura-Bold-Oblique" gives both parts.
    for (const Case& c : {Case{0, false, u"Garamond-BoldItalic", u"Italic"}, Case{0, false, u"Futura-Bold", u"Bold"},
                          Case{0, false, u"Futura-Bold-Oblique", u"Bold-Italic"}, Case{0, false, u"Futura", u"Roman"},
                          Case{0, true, u"Futura", u"Italic"}, Case{3, true, u"X", u"Bold-Italic"},
                          Case{-3, false, u"X-Bold", u"Light"}})
        EXPECT_EQ(Type1StyleFromFile(c.weight, c.italic, c.name), c.style) << platform::Utf16ToUtf8(c.name);
    EXPECT_EQ(Type1StyleFromWeightClass(10, false), u"Bold");
    EXPECT_EQ(Type1StyleFromWeightClass(9, true), u"Bold-Italic");
    EXPECT_EQ(Type1StyleFromWeightClass(4, true), u"Light-Italic");
    EXPECT_EQ(Type1StyleFromWeightClass(7, false), u"Roman");
    EXPECT_EQ(Type1EncodingFromScheme(u"AdobeStandardEncoding"), u"StandardEncoding");
    EXPECT_EQ(Type1EncodingFromScheme(u"pc8"), u"pc8");
    EXPECT_EQ(Type1EncodingFromScheme(u"FontSpecific"), u"ISOLatin1Encoding");
}

TEST(Type1Registration, DisplayFontChoice)
{
    const CStringArray items{u"Arial", u"Gill Sans", u"Futura", u"Times New Roman", u"hobo"};
    struct Case {
        const char16_t* internal;
        const char16_t* file;
        const char16_t* display;
    };
    // The rows go from close to loose matches: letter case ignored, a hyphen standing for a space,
    // a style suffix dropped, missing spaces ignored, then the file's base name. The result is
    // spelled as in the list, so HOBO.PFB gives "hobo". If nothing matches, the internal name is
    // returned unchanged.
    for (const Case& c : {Case{u"ARIAL", u"x.pfb", u"Arial"}, Case{u"Gill-Sans", u"x.pfb", u"Gill Sans"},
                          Case{u"Futura-Bold", u"x.pfb", u"Futura"}, Case{u"TimesNewRoman", u"x.pfb", u"Times New Roman"},
                          Case{u"HB______", u"/fonts/HOBO.PFB", u"hobo"}, Case{u"Unknown-Face", u"u.pfb", u"Unknown-Face"}})
        EXPECT_EQ(SelectType1DisplayFont(items, c.internal, c.file), c.display) << platform::Utf16ToUtf8(c.internal);
}

PostScript_map_record MapRow(std::u16string_view display, std::u16string_view ps, uint16_t style = 0,
                             bool isProtected = false)
{
    PostScript_map_record r;
    platform::CopyToField(r.displayName, display);
    platform::CopyToField(r.postScriptName, ps);
    r.style = style;
    r.isProtected = isProtected ? 1 : 0;
    return r;
}

TEST(Type1Registration, MapRecordsReplacedInsertedOrProtected)
{
    // The rows are added in order of display name, and a new record is inserted to keep that
    // order.
    PostScriptFontMap map;
    map.Add(MapRow(u"Arial", u"ArialMT"));
    map.Add(MapRow(u"Bodoni", u"Bodoni"));
    map.Add(MapRow(u"Gill", u"GillSans", 0, true));
    // Baskerville goes between Arial and Bodoni at index 1. This moves Gill from index 2 to 3,
    // which is where the protected row is checked later.
    EXPECT_EQ(StorePostScriptMapRecord(map, MapRow(u"Baskerville", u"Baskerville")), PostScriptMapStore::Inserted);
    EXPECT_EQ(platform::FieldText(map[1].displayName), u"Baskerville");
    EXPECT_EQ(StorePostScriptMapRecord(map, MapRow(u"Arial", u"ArialMT", 2)), PostScriptMapStore::Replaced);
    EXPECT_EQ(map[0].style, 2);
    EXPECT_EQ(StorePostScriptMapRecord(map, MapRow(u"Gill", u"GillSans", 3)), PostScriptMapStore::Protected);
    EXPECT_EQ(map[3].style, 0);
    EXPECT_EQ(StorePostScriptMapRecord(map, MapRow(u"Zapf", u"ZapfChancery")), PostScriptMapStore::Inserted);
    // Three starting rows and two inserts make five; the replaced and the protected record add
    // none.
    EXPECT_EQ(map.GetSize(), 5);
    EXPECT_EQ(platform::FieldText(map[4].displayName), u"Zapf");
}

}  // namespace
