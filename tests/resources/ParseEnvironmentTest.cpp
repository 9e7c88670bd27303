/*
 * Feeds resource-set source text to ParseEnvironment and compares the fonts, logos, graphics,
 * aliases and PDE records it leaves in a document, together with the message numbers shown on the
 * way. Most table-driven tests parse each source into a fresh document, so that names of one case
 * cannot clash with those of the next. Two tests go through LoadOrCompileResourceSet instead,
 * which also involves files on disk: the source, its compiled form, and the times that decide
 * which of them is read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/LookupResourceName.h"
#include "model/PdeRecords.h"
#include "model/FontRecords.h"
#include "platform/files/FileSystem.h"
#include "platform/text/FixedField.h"
#include "resources/CompiledResourceSet.h"
#include "resources/LoadOrCompileResourceSet.h"
#include "resources/ParseEnvironment.h"
#include "model/PDE_record.h"
#include "resources/ResourceNameLookups.h"
#include "model/alias_family_record.h"

namespace {

class ParsingEnvironment : public CoreFixture {
protected:
    // Searches the fixture's own document; the orientation found with the name is dropped, so
    // tests that parse into another document call LookupResourceName themselves.
    const font_record* Font(std::u16string_view name, bool logo = false)
    {
        ResourceNameOrientation bits;
        return LookupResourceName(doc(), name, bits, 0, logo);
    }
};

// Two tests share this set and rely on its names. The statements that begin with a name, such as
// the one adding Heading and Caption, extend a resource defined earlier, so they must come after
// it; for an unknown name the parser reports 5057.
constexpr const char* kShopSet =
    "COMMENT the shop's printer;\n"
    "LANGUAGE HV3;\n"
    "FONT Titan10iso-P = 'TI10P.FNT' ALIAS Body ALIAS \"Body,Text\" ID 12 SYMBOL 8U POINT 10 BOLD2 (24, 50/40);\n"
    "SCALED FONT Helvetica CODEPAGE 'T1D0BASE' 50 { 32: 10 * 2, 12, 65: 30 WIDE };\n"
    "FAMILY Helvetica = HV ALIAS Swiss;\n"
    "GRAPHIC 'TIFF' PORTRAIT Seal = 'seal.tif' ALIAS Stamp DPI 600 (300 WIDE, 150 HIGH);\n"
    "Titan10iso-P PORTRAIT ALIAS Heading ALIAS Caption POINT 14 ITALIC;\n"
    "Seal GRAPHIC ALIAS Badge;\n"
    "PDE Card PORTRAIT 3.5 IN ORIGIN 0.25, 0.5;\n"
    "PDE Grid LANDSCAPE 10 CPI, 6 LPI;\n";

TEST_F(ParsingEnvironment, NameStatementsFillTheResourceTables)
{
    EXPECT_EQ(ParseEnvironment(doc(), kShopSet), 0);
    EXPECT_TRUE(ShownIds().empty());

    const font_record* titan = Font(u"Titan10iso-P");
    ASSERT_NE(titan, nullptr);
    EXPECT_EQ(Font(u"Titan10iso -P"), titan) << "names are compared without blanks and commas";
    EXPECT_EQ(Font(u"Body,Text"), nullptr) << "an alias keeps its commas";
    EXPECT_TRUE(titan->Has(kFontFixedPitch));
    // From (24, 50/40) the width is kept in hundredths, 24 * 100 = 2400, while the cell height 50
    // and the ascent 40 after the slash are kept as written. POINT 10 likewise becomes 1000, and
    // SYMBOL 8U becomes 8 * 32 + 21 = 277.
    EXPECT_EQ(titan->fixedWidth, 2400u);
    EXPECT_EQ(titan->cellHeight, 50);
    EXPECT_EQ(titan->ascent, 40);
    EXPECT_EQ(titan->Weight(), 9u);
    EXPECT_EQ(titan->pointSize, 1000);
    EXPECT_EQ(titan->symbolSet, 8 * 32 + 'U' - 64);
    EXPECT_EQ(titan->variants[VariantPortrait].fileName, u"TI10P.FNT");
    EXPECT_EQ(titan->variants[VariantPortrait].identifier, 12);

    const font_record* helv = Font(u"Helvetica");
    ASSERT_NE(helv, nullptr);
    EXPECT_TRUE(helv->Has(kFontPrinterTemplate));
    EXPECT_EQ(helv->designUnits, 8782);
    EXPECT_EQ(helv->codePageName, u"T1D0BASE");
    // widths[i] belongs to code firstCode + i. "32: 10 * 2, 12" gives codes 32 and 33 the width 10
    // and code 34 the width 12; "65: 30" then jumps to index 65 - 32 = 33. The table spans the gap
    // between them, hence 34 entries.
    EXPECT_EQ(helv->firstCode, 32);
    EXPECT_EQ(helv->lastCode, 65);
    ASSERT_EQ(helv->widths.size(), 34u);
    EXPECT_EQ(helv->widths[0], 10);
    EXPECT_EQ(helv->widths[1], 10);
    EXPECT_EQ(helv->widths[2], 12);
    EXPECT_EQ(helv->widths[33], 30);
    // The FAMILY statement comes after the font of the same name, yet the font ends up in that
    // family, with the alias Swiss as its face name.
    ASSERT_NE(helv->family, nullptr);
    EXPECT_EQ(helv->family->name, u"Helvetica");
    EXPECT_EQ(helv->family->faceName, u"Swiss");

    graphic_name_record seal;
    // Badge was added by a later statement, but the search leads to the graphic's own entry, Seal,
    // and fills the record passed in. The 4 asks for the file type that 'TIFF' is stored as.
    ASSERT_NE(FindImageNameRecord(doc(), &seal, u"Badge", 4), nullptr);
    EXPECT_EQ(seal.entry->Name(), u"Seal");
    EXPECT_EQ(seal.fileName, u"seal.tif");
    EXPECT_EQ(seal.FileType(), 4);
    EXPECT_EQ(seal.OrientationCode(), 1);
    // The sizes are stored height first, whatever the order in the source: 150 HIGH, 300 WIDE,
    // then DPI 600.
    EXPECT_EQ(seal.sizes[0], 150);
    EXPECT_EQ(seal.sizes[1], 300);
    EXPECT_EQ(seal.sizes[2], 600);
    EXPECT_EQ(AliasNameIndex(seal.aliases, u"Stamp"), 1);

    alias_family_record heading;
    ASSERT_TRUE(FindAliasRecordByName(doc(), u"Caption", heading));
    // An alias with its own size and style refers to the form it was made from; it does not copy
    // it. Comparing pointers proves that the name record is the very one the font holds, and the
    // 14 points belong to the alias while the font keeps its 10.
    EXPECT_EQ(heading.form, titan->variants[VariantPortrait].nameRecord);
    EXPECT_EQ(heading.pointSize, 1400);
    EXPECT_TRUE(heading.Italic());
    EXPECT_EQ(heading.OrientationCode(), 1);
    EXPECT_EQ(Font(u"Heading"), titan);

    // The set spells these names Card and Grid; the search ignores case.
    const PDE_record* card = FindPdeRecord(doc(), "card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Orientation(), 1u);
    EXPECT_EQ(card->width.Whole(), 3u);
    EXPECT_EQ(card->width.Thousandths(), 500u);
    EXPECT_TRUE(card->flags & PDE_record::kOriginGiven);
    EXPECT_EQ(card->originY.Thousandths(), 500u);
    const PDE_record* grid = FindPdeRecord(doc(), "GRID");
    ASSERT_NE(grid, nullptr);
    // Width and height carry a unit each, 4 for CPI and 5 for LPI, and the flag records that the
    // two sizes were given separately.
    EXPECT_EQ(grid->width.Unit(), 4u);
    EXPECT_EQ(grid->height.Unit(), 5u);
    EXPECT_TRUE(grid->flags & PDE_record::kSizesApart);
}

// A source without a mark is UTF-8 when its bytes are, else in the code page.
TEST_F(ParsingEnvironment, EightBitSourcesAreReadAsUtf8WhenTheyAreUtf8)
{
    // Both sources hold the same text. The bytes C3 AE are U+00EE in UTF-8; a lone EE followed by
    // "t" is not valid UTF-8, which is what sends the second source to the code page. The literals
    // are split before "bersicht" because its first letters are hex digits and would otherwise be
    // read as part of the escape.
    const std::pair<const char*, std::string> cases[] = {
        {"utf-8", "FONT Titan = 'T\xC3\xAEtre.FNT' ALIAS \xC3\x9C" "bersicht (10, 20);"},
        {"code page", "FONT Titan = 'T\xEEtre.FNT' ALIAS \xDC" "bersicht (10, 20);"},
    };
    for (const auto& [name, source] : cases) {
        auto fresh = std::make_unique<OrvexDoc_struct>();
        EXPECT_EQ(ParseEnvironment(*fresh, source), 0) << name;
        ResourceNameOrientation bits;
        const font_record* titan = LookupResourceName(*fresh, u"Titan", bits, 0, false);
        ASSERT_NE(titan, nullptr) << name;
        EXPECT_EQ(titan->variants[VariantPortrait].fileName, u"T\u00EEtre.FNT") << name;
        EXPECT_EQ(LookupResourceName(*fresh, u"\u00DCbersicht", bits, 0, false), titan) << name;
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(ParsingEnvironment, FaultyStatementsAreReportedAndTheNextOneIsRead)
{
    // The messages must match exactly, with none left over. The width cases probe the limit of 256
    // codes, 0 to 255: 300 is no valid start, 250 with 8 repeats would reach 257, and 257 repeats
    // are too many, while 256 repeats from 0 fill the table exactly and bring no message.
    struct Case {
        const char* source;
        std::vector<uint32_t> messages;
    } const cases[] = {
        {"FONT A (10, 20) FONT B (10, 20);", {6001}},  // B still defined
        {"FONT A (10, 20);\nFONT A (12, 20);", {5072}},
        {"FONT A ALIAS = (10, 20);", {5010}},
        {"FONT A LIGHT BOLD (10, 20);", {5017}},
        {"FONT A (10);", {5061}},
        {"GRAPHIC G (10, 10);\nGRAPHIC G (20, 20);", {5027}},
        {"FONT A (1, 2);\nGRAPHIC G ALIAS A (10, 10);", {5033}},
        {"Missing PORTRAIT ALIAS M;", {5057}},
        {"PDE PORTRAIT 1 IN;", {5062}},
        {"PDE Card 1 IN;", {5060}},
        {"PRINTER 4 ON 'LPT1:';\nFONT B (1, 1);", {5046}},
        {"FAMILY Swiss;\nLANDSCAPE Titan-L (10, 20);\nFAMILY Roman;\nPORTRAIT Titan-P (10, 20);",
         {5067}},
        {"SCALED FONT H CODEPAGE 'X' 50 { 300: 10 };", {5030}},
        {"SCALED FONT H CODEPAGE 'X' 50 { 250: 10 * 8 };", {5036}},
        {"SCALED FONT H CODEPAGE 'X' 50 { 0: 10 * 257 };", {5044}},
        {"SCALED FONT H CODEPAGE 'X' 50 { 0: 10 * 256 };", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Without this, messages of the earlier cases would be counted again.
        host_.shown.clear();
        auto fresh = std::make_unique<OrvexDoc_struct>();
        ParseEnvironment(*fresh, c.source);
        EXPECT_EQ(ShownIds(), c.messages);
    }
    // The loop compares messages alone, so the first source is parsed once more to show that the
    // font after the missing semicolon is defined.
    auto doc2 = std::make_unique<OrvexDoc_struct>();
    ParseEnvironment(*doc2, "FONT A (10, 20) FONT B (10, 20);");
    ResourceNameOrientation bits;
    EXPECT_NE(LookupResourceName(*doc2, u"B", bits, 0, false), nullptr);
}

// A font defined again keeps the family it had, or loses it to an empty one.
TEST_F(ParsingEnvironment, AFontsFamilyIsKeptOrClearedByAnEmptyFamily)
{
    const char* kTwoForms = "FAMILY Swiss;\nLANDSCAPE Titan-L (10, 20);\nFAMILY %s;\nPORTRAIT Titan-P (10, 20);";
    // The family named between the two forms decides: Swiss again changes nothing, Roman does not
    // replace Swiss, and an empty name takes the family away, which a null "after" stands for.
    const struct {
        const char* family;
        const char16_t* after;
    } cases[] = {{"Swiss", u"Swiss"}, {"Roman", u"Swiss"}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        // The filled-in text stays under 100 characters, and snprintf would cut a longer one
        // rather than overrun the buffer.
        char source[200];
        std::snprintf(source, sizeof source, kTwoForms, c.family);
        auto fresh = std::make_unique<OrvexDoc_struct>();
        ParseEnvironment(*fresh, source);
        ResourceNameOrientation bits;
        const font_record* font = LookupResourceName(*fresh, u"Titan-P", bits, 0, false);
        ASSERT_NE(font, nullptr);
        if (c.after == nullptr) {
            EXPECT_EQ(font->family, nullptr);
        } else {
            ASSERT_NE(font->family, nullptr);
            EXPECT_EQ(font->family->name, c.after);
        }
    }
}

TEST_F(ParsingEnvironment, ASourceIsCompiledOnceAndThenTakenFromItsCompiledFile)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load begins.
    std::ofstream(Path("SHOP.ENV")) << kShopSet;
    platform::CopyToField(doc().ResourceSetName, u"SHOP");
    LoadOrCompileResourceSet(doc(), WidePath("SHOP.env"));
    EXPECT_TRUE(ShownIds().empty());
    ASSERT_NE(Font(u"Titan10iso-P"), nullptr);
    CString compiled;
    EXPECT_TRUE(IsCompiledResourceSetCurrent(doc(), compiled));

    // The second load reads the compiled file: a source changed behind its
    // back (same time) is not parsed again.
    const int64_t time = platform::GetFileTimes(WidePath("SHOP.ENV"))->modified;
    std::ofstream(Path("SHOP.ENV")) << "FONT Other (1, 1);\n";
    ASSERT_TRUE(platform::SetModificationTime(WidePath("SHOP.ENV"), time));
    auto again = std::make_unique<OrvexDoc_struct>();
    platform::CopyToField(again->ResourceSetName, u"SHOP");
    LoadOrCompileResourceSet(*again, WidePath("SHOP.env"));
    ResourceNameOrientation bits;
    // The source on disk now defines just Other; finding Body and not Other proves that the
    // compiled file was read.
    EXPECT_NE(LookupResourceName(*again, u"Body", bits, 0, false), nullptr);
    EXPECT_EQ(LookupResourceName(*again, u"Other", bits, 0, false), nullptr);
    EXPECT_NE(FindImageNameRecord(*again, nullptr, u"Badge", 0), nullptr);
    EXPECT_EQ(again->StateFlags & kDocCompilingResourceSet, 0u);

    // A damaged compiled file leaves nothing of itself behind and the source is parsed.
    std::ofstream(Path("SHOP.ENB"), std::ios::binary | std::ios::app) << std::string{12, 0, 5, 0, 0};
    // The time is set after the bytes are appended, since writing changes it. Being later than the
    // source's, it keeps the compiled file from passing as outdated, so that the load really meets
    // the damage.
    ASSERT_TRUE(platform::SetModificationTime(WidePath("SHOP.ENB"), time + 5));
    auto third = std::make_unique<OrvexDoc_struct>();
    platform::CopyToField(third->ResourceSetName, u"SHOP");
    LoadOrCompileResourceSet(*third, WidePath("SHOP.env"));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10004});
    // The names written before the damaged tail must not survive either: Body and the graphics
    // were in the compiled file alone, while Other can come just from the source.
    EXPECT_EQ(LookupResourceName(*third, u"Body", bits, 0, false), nullptr);
    EXPECT_NE(LookupResourceName(*third, u"Other", bits, 0, false), nullptr);
    EXPECT_TRUE(third->ResourceNames.graphics.empty());
}

TEST_F(ParsingEnvironment, CombinedFontAndLogoStatementsDefineOneRecordWithTheirForms)
{
    // The check sees the document after parsing, and the messages are compared after it. An ASSERT
    // inside a check leaves that lambda alone, so the messages of the case and the remaining cases
    // are still tested.
    struct Case {
        const char* source;
        std::function<void(OrvexDoc_struct&)> check;
        std::vector<uint32_t> messages;
    } const cases[] = {
        {"LANDSCAPE Titan10iso-L ID 3, REVERSE PORTRAIT Titan10iso-P ALIAS Body (24, 50);",
         [](OrvexDoc_struct& d) {
             ResourceNameOrientation bits;
             // Names joined by a comma are forms of one record. The alias stands after the
             // portrait name and still leads to the record found by the landscape name, and ID 3
             // stays with the landscape form.
             const font_record* titan = LookupResourceName(d, u"Titan10iso-L", bits, 0, false);
             ASSERT_NE(titan, nullptr);
             EXPECT_EQ(LookupResourceName(d, u"Body", bits, 0, false), titan);
             EXPECT_EQ(titan->flags & kFontVariantFlags, kFontPortrait | kFontLandscape);
             // REVERSE is kept for each form apart, in the bit 16 places above the variant's
             // number.
             EXPECT_TRUE(titan->flags & (0x10000u << VariantPortrait)) << "REVERSE of the P form";
             EXPECT_EQ(titan->variants[VariantLandscape].identifier, 3);
             EXPECT_EQ(d.Fonts.definitions.size(), 1u);
         },
         {}},
        {"PORTRAIT A PORTRAIT B (1, 1);",
         [](OrvexDoc_struct& d) {
             // Without a comma, the second PORTRAIT names the same form again: the later name B
             // wins, and 5042 reports it.
             ASSERT_EQ(d.Fonts.definitions.size(), 1u);
             EXPECT_EQ(VariantName(d.Fonts.definitions.front()->variants[VariantPortrait]), u"B");
         },
         {5042}},
        {"PORTRAIT OMRP (1, 1);", [](OrvexDoc_struct& d) { EXPECT_TRUE(d.Fonts.definitions.empty()); }, {}},
        {"INVERSE Titan (1, 1);", [](OrvexDoc_struct& d) { EXPECT_TRUE(d.Fonts.definitions.empty()); }, {5060}},
        {"LOGO Crest = 'crest.lgo' (24, 50) 'Line one', 'Line two' COLOR 'Blue';",
         [](OrvexDoc_struct& d) {
             ResourceNameOrientation bits;
             const font_record* crest = LookupResourceName(d, u"Crest", bits, 0, true);
             ASSERT_NE(crest, nullptr);
             EXPECT_TRUE(crest->Has(kFontLogo));
             EXPECT_EQ(crest->variants[VariantPortrait].fileName, u"crest.lgo");
             // Byte 1 holds the length of the text, the colour name starts at byte 2 and ends with
             // a zero, and the text starts at byte 74 with one byte after it that is left out
             // here. Each quoted line gets a line feed, so the two lines make 9 + 9 = 18
             // characters.
             const std::string text(crest->logoText.begin() + 74, crest->logoText.end() - 1);
             EXPECT_EQ(text, "Line one\nLine two\n");
             EXPECT_EQ(crest->logoText[1], text.size());
             EXPECT_STREQ(reinterpret_cast<const char*>(crest->logoText.data() + 2), "Blue");
         },
         {}},
        {"LOGO PORTRAIT Seal-P, INVERSE LANDSCAPE Seal-J (10, 20) 'x';",
         [](OrvexDoc_struct& d) {
             ASSERT_EQ(d.Fonts.definitions.size(), 1u);
             EXPECT_EQ(d.Fonts.definitions.front()->flags & kFontVariantFlags, kFontPortrait | kFontInverseLandscape);
         },
         {}},
        {"LOGO Prop 20 {65: 10, 12};",
         [](OrvexDoc_struct& d) {
             // A logo with a width table but without SCALED is reported, and its record is still
             // made, as a fixed-pitch one; the SCALED case below keeps its table.
             ASSERT_EQ(d.Fonts.definitions.size(), 1u);
             EXPECT_TRUE(d.Fonts.definitions.front()->Has(kFontFixedPitch));
         },
         {5025}},
        {"SCALED LOGO Big 20 {65: 10} 'AB';",
         [](OrvexDoc_struct& d) {
             ASSERT_EQ(d.Fonts.definitions.size(), 1u);
             EXPECT_TRUE(d.Fonts.definitions.front()->Has(kFontPrinterTemplate));
             EXPECT_EQ(d.Fonts.definitions.front()->widths, std::vector<uint16_t>{10});
         },
         {}},
        {"LOGO Crest (1, 1);\nLOGO Crest (1, 1);",
         [](OrvexDoc_struct& d) { EXPECT_EQ(d.Fonts.definitions.size(), 1u); }, {5073}},
        {"LOGO Crest (1, 1) 'a' COLOR;", [](OrvexDoc_struct& d) { EXPECT_TRUE(d.Fonts.definitions.empty()); },
         {5010}},
        {"GRAPHIC Seal (10, 10) COLOR 'Spot.Inks.Gold';",
         [](OrvexDoc_struct& d) {
             ASSERT_EQ(d.ResourceNames.graphics.size(), 1u);
             EXPECT_STREQ(d.ResourceNames.graphics.front()->colour, "Spot.Inks.Gold");
         },
         {}},
        {"GRAPHIC Seal (10, 10) COLOR;", [](OrvexDoc_struct& d) { EXPECT_TRUE(d.ResourceNames.graphics.empty()); },
         {5010}},
        // Options reach the record of a plain FONT head and of a combined statement alike.
        {"FONT A ITALIC STYLE 4 TYPE 52 INVERTED MIRROR UNBOUNDED RIGHT (1, 1);",
         [](OrvexDoc_struct& d) {
             ASSERT_EQ(d.Fonts.definitions.size(), 1u);
             const font_record& a = *d.Fonts.definitions.front();
             // ITALIC and STYLE 4 share this field: 4 with the italic bit 1 gives 5.
             EXPECT_EQ(a.style, 5);
             EXPECT_EQ(a.typeFace, 52);
             EXPECT_EQ(a.flags & (kFontInverted | kFontUnbounded), kFontInverted | kFontUnbounded);
             EXPECT_EQ(a.flags2 & (kFlags2Right | kFlags2Mirror), kFlags2Right | kFlags2Mirror);
         },
         {}},
        {"PORTRAIT Big-P, LANDSCAPE Big-L TYPE 7 RIGHT (1, 1);",
         [](OrvexDoc_struct& d) {
             ASSERT_EQ(d.Fonts.definitions.size(), 1u);
             // The options stand after the last name but go into the record that both forms share.
             const font_record& big = *d.Fonts.definitions.front();
             EXPECT_EQ(big.typeFace, 7);
             EXPECT_EQ(big.flags2 & kFlags2Right, kFlags2Right);
             EXPECT_FALSE(big.Has(kFontInverted));
         },
         {}},
        {"FONT A TYPE 1 TYPE 2 (1, 1);",
         [](OrvexDoc_struct& d) { EXPECT_EQ(d.Fonts.definitions.front()->typeFace, 1); }, {5021}},
        {"FONT A TYPE 40000 (1, 1);",
         [](OrvexDoc_struct& d) { EXPECT_EQ(d.Fonts.definitions.front()->typeFace, kNoTypeFace); }, {5022}},
        {"FONT A STYLE 2.5 (1, 1);", [](OrvexDoc_struct& d) { EXPECT_EQ(d.Fonts.definitions.front()->style, 2); },
         {5032}},
        {"FONT A TYPE (1, 1);", [](OrvexDoc_struct& d) { EXPECT_TRUE(d.Fonts.definitions.empty()); }, {5010}},
    };
    // The last cases show how faulty options end: a repeated TYPE keeps the first value, TYPE
    // 40000 leaves the font without a type face, and STYLE 2.5 is cut to 2. In these three the
    // font is still defined, whereas a missing value drops the whole statement.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        host_.shown.clear();
        auto fresh = std::make_unique<OrvexDoc_struct>();
        ParseEnvironment(*fresh, c.source);
        c.check(*fresh);
        EXPECT_EQ(ShownIds(), c.messages);
    }
}

// Every compiled set can print: the printer type brings its default fonts.
TEST_F(ParsingEnvironment, ACompiledSetGetsTheDefaultFontsOfItsPrinter)
{
    // A null portraitDefault means that neither default is expected; a null landscapeDefault
    // beside a portrait one means that the landscape default alone is missing. The count covers
    // the set's own fonts and those the printer brings.
    struct Case {
        const char* source;
        const char16_t* portraitDefault;
        const char16_t* landscapeDefault;
        size_t fonts;
    } const cases[] = {
        {"PRINTER 4045;", u"Titan10iso-P", u"XCP14iso-L", 2},
        {"PRINTER 2700;", u"Titan10iso-P", u"XCP14-L", 2},
        {"PRINTER 4010;", u"Titan10iso-P", u"XCP14iso-L", 4},
        {"PRINTER LASERJET;", u"Courier12-8UP", u"Courier12-8UL", 20},
        {"PRINTER POSTSCRIPT;", u"Courier-BoldOblique", nullptr, 4},
        // An extended output language takes the set's own fonts, the first of each form.
        {"PRINTER 4050;", nullptr, nullptr, 0},
        {"PRINTER 4050;\nFONT Courier12-8UP (30, 50);", u"Courier12-8UP", nullptr, 1},
        // A generic-font set takes its first font as the portrait default alone.
        {"LANGUAGE OGL;\nFONT Courier12-8UP (30, 50);", u"Courier12-8UP", nullptr, 1},
        // The set's own Courier12-8UP is not replaced, and no default is set for it.
        {"PRINTER LASERJET;\nFONT Courier12-8UP (30, 50);", nullptr, nullptr, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::ofstream(Path("Shop.env")) << c.source;
        // The cases share one file name, so a compiled file left by the previous case could be
        // taken instead of the new source. The first pass has nothing to delete, which is why the
        // result is ignored.
        static_cast<void>(platform::RemoveFile(WidePath("Shop.ENB")));
        auto loaded = std::make_unique<OrvexDoc_struct>();
        platform::CopyToField(loaded->ResourceSetName, u"Shop");
        LoadOrCompileResourceSet(*loaded, WidePath("Shop.env"));
        // LASERJET brings 20 fonts, and with the set's own Courier12-8UP the total is still 20, so
        // that font stands in for the printer's and is not doubled.
        EXPECT_EQ(loaded->Fonts.definitions.size(), c.fonts);
        // Index 1 is the portrait default and index 0 the landscape one.
        const font_record* p = loaded->Fonts.defaultRecords[1];
        const font_record* l = loaded->Fonts.defaultRecords[0];
        if (c.portraitDefault == nullptr) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(l, nullptr);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(VariantName(p->variants[VariantPortrait]), c.portraitDefault);
        if (c.landscapeDefault != nullptr) {
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(VariantName(l->variants[VariantLandscape]), c.landscapeDefault);
        } else {
            EXPECT_EQ(l, nullptr);
        }
    }
    // The shown messages are not cleared between the cases, so this one check covers them all.
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
