/*
 * Checks the sorted catalogue of font names and kinds and the lookup of font files by name. Rows
 * are first added one by one to pin down order, duplicates and the effect of an open PostScript
 * job. BuildFontCatalog() is then run on installed families, a PostScript map, font files or a
 * document, passed as pointers in FontCatalogSources. It fills two results: the catalogue rows and
 * a separate list of system names, which may hold names that the rows leave out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "fonts/FontCatalog.h"
#include "fonts/FontFileMap.h"
#include "fonts/FontFixture.h"
#include "platform/text/FixedField.h"

namespace {

// Keeps the catalogue's own order, so a comparison with an expected list checks the sorting as
// well as the contents.
std::vector<std::pair<CString, int32_t>> RowsOf(const FontCatalog& catalog)
{
    std::vector<std::pair<CString, int32_t>> rows;
    for (const fontTable& row : catalog.Rows())
        rows.emplace_back(platform::FieldText(row.name), row.kind);
    return rows;
}

// Names compare by character code, so "arial" sorts after "Times" and is a different name from
// "Arial". Rows of one name are ordered by kind as a number: 2, 4, 128.
TEST(FontCatalog, InsertionKeepsNameThenKindOrder)
{
    FontCatalog catalog;
    catalog.Add(MakeFontTableRow(u"Times", 2), false);
    catalog.Add(MakeFontTableRow(u"Arial", 4), false);
    catalog.Add(MakeFontTableRow(u"Times", 128), false);
    catalog.Add(MakeFontTableRow(u"Times", 4), false);
    catalog.Add(MakeFontTableRow(u"arial", 2), false);
    // Adding a row that is already there returns its index and leaves the catalogue unchanged.
    EXPECT_EQ(catalog.Add(MakeFontTableRow(u"Arial", 4), false), 0);  // present at index 0
    EXPECT_EQ(RowsOf(catalog), (std::vector<std::pair<CString, int32_t>>{
                                   {u"Arial", 4}, {u"Times", 2}, {u"Times", 4}, {u"Times", 128}, {u"arial", 2}}));
    EXPECT_EQ(catalog.LookupKind(u"arial"), std::optional<int32_t>(2));
    EXPECT_EQ(catalog.LookupKind(u"Helvetica"), std::nullopt);

    bool found = false;
    // The Times rows are at 1, 2 and 3. By name alone the search stops at 2, which is a match but
    // not the first one, so callers cannot take it as the start of the group.
    EXPECT_EQ(catalog.FindPosition(MakeFontTableRow(u"Times", 64), found, kCatalogByName), 2);
    EXPECT_TRUE(found);
    // With the kind compared too, 64 is not found, and the result is the place to insert it: 3,
    // after kind 4 and before kind 128.
    EXPECT_EQ(catalog.FindPosition(MakeFontTableRow(u"Times", 64), found, kCatalogByNameAndKind), 3);
    EXPECT_FALSE(found);
}

// The second argument of Add() says whether a job is open. During a job, kind 18 suppresses kind 2
// for the same name, whichever comes first.
TEST(FontCatalog, PostScriptRowsWinWhileAJobIsOpen)
{
    FontCatalog catalog;
    catalog.Add(MakeFontTableRow(u"Helvetica", 18), true);
    catalog.Add(MakeFontTableRow(u"Helvetica", 2), true);
    EXPECT_EQ(RowsOf(catalog), (std::vector<std::pair<CString, int32_t>>{{u"Helvetica", 18}}));

    // The reverse order: here the kind 2 row is already in the catalogue and has to be replaced,
    // not merely refused.
    FontCatalog other;
    other.Add(MakeFontTableRow(u"Helvetica", 2), true);
    other.Add(MakeFontTableRow(u"Helvetica", 18), true);
    EXPECT_EQ(RowsOf(other), (std::vector<std::pair<CString, int32_t>>{{u"Helvetica", 18}}));
    // Without a job both kinds stand.
    other.Add(MakeFontTableRow(u"Helvetica", 2), false);
    EXPECT_EQ(other.Rows().size(), 2u);
    // A face name is added only when no row of any kind bears it.
    EXPECT_FALSE(other.AddFaceName(u"Helvetica", false));
    EXPECT_TRUE(other.AddFaceName(u"Gill", false));
    // A name added by AddFaceName() with these arguments gets kind 2.
    EXPECT_EQ(other.LookupKind(u"Gill"), std::optional<int32_t>(2));
}

PostScript_map_record MapRecord(std::u16string_view display, std::u16string_view ps)
{
    PostScript_map_record r;
    platform::CopyToField(r.displayName, display);
    platform::CopyToField(r.postScriptName, ps);
    return r;
}

// Uses the face as the full name too, so these tests do not cover families where the two differ.
platform::InstalledFontFamily Family(std::u16string_view face, int fontType)
{
    platform::InstalledFontFamily family;
    family.face = CString(face);
    family.fullName = CString(face);
    family.fontType = fontType;
    return family;
}

// Helvetica gets kind 18 from the map without being installed, and Registered Face gets 32 because
// a font file bears that name. Liberation Sans is given twice but listed once.
TEST(FontCatalog, BuiltFromFamiliesThePostScriptMapAndFontFiles)
{
    PostScriptFontMap map;
    map.Add(MapRecord(u"Gill Sans", u"GillSans"));
    map.Add(MapRecord(u"Helvetica", u"Helvetica"));
    // This record maps Palatino to the PostScript name Times. Times then has no row in the
    // catalogue, though it stays among the system names; in the document test below, which lacks
    // this record, it does have a row.
    map.Add(MapRecord(u"Palatino", u"Times"));
    FontFileMap files;
    platform::FontFile file;
    file.path = "/fonts/Registered.ttf";
    file.family = "Registered Face";
    file.style = "Regular";
    file.format = platform::FontFormat::TrueType;
    files.Load({file});
    const std::vector<platform::InstalledFontFamily> families = {
        Family(u"Liberation Sans", 4), Family(u"Liberation Sans", 4), Family(u"Gill Sans", 2),
        Family(u"GillSans", 2),        Family(u"Registered Face", 2), Family(u"Plain Device", 2),
        Family(u"SI_NeueModern", 2),   Family(u"Raster Only", 1)};
    FontCatalog catalog;
    std::vector<SystemFontNames> names;
    // Holds pointers to the local lists, which must outlive the build. No document is given here,
    // so the rows come from the other sources and the standard names.
    FontCatalogSources sources;
    sources.families = &families;
    sources.postScriptMap = &map;
    sources.fontFiles = &files;
    BuildFontCatalog(catalog, names, sources);
    EXPECT_TRUE(catalog.Built());
    EXPECT_EQ(RowsOf(catalog), (std::vector<std::pair<CString, int32_t>>{{u"Courier", 2},
                                                                         {u"Gill Sans", 18},
                                                                         {u"Helvetica", 18},
                                                                         {u"Liberation Sans", 4},
                                                                         {u"Plain Device", 2},
                                                                         {u"Registered Face", 32},
                                                                         {u"ZapfDingbats", 2}}));
    // The SI_ family is listed among the system names, the raster one is not;
    // "GillSans" and "Gill Sans" share one blank-free form.
    std::vector<CString> faces;
    for (const SystemFontNames& entry : names)
        faces.push_back(platform::FieldText(entry.faceName));
    EXPECT_EQ(faces, (std::vector<CString>{u"Courier", u"Gill Sans", u"Helvetica", u"Liberation Sans",
                                           u"Plain Device", u"Registered Face", u"SI_NeueModern", u"Symbol",
                                           u"Times", u"ZapfDingbats"}));

    // The same catalogue and name list are built again. Liberation Sans had a row after the first
    // build, so its absence shows that a rebuild discards the old rows and that the switch drops
    // kind 4 faces.
    sources.noTrueType = true;
    BuildFontCatalog(catalog, names, sources);
    EXPECT_EQ(catalog.LookupKind(u"Liberation Sans"), std::nullopt);
}

TEST(FontFileMap, KeysAndSuffixOrder)
{
    // The key is lower case without blanks and hyphens; parentheses stay.
    EXPECT_EQ(FontFileMap::NormalizeKey(u"Arial Bold-Italic (TrueType)"), u"arialbolditalic(truetype)");
    const auto file = [](const char* path, const char* family, const char* style, platform::FontFormat format) {
        platform::FontFile f;
        f.path = path;
        f.family = family;
        f.style = style;
        f.format = format;
        return f;
    };
    FontFileMap files;
    // The two Sans files differ in suffix, so the flag's effect shows: true finds the .otf and
    // false the .ttf, although that one is the bold style.
    files.Load({file("/f/Sans-Bold.ttf", "Sans", "Bold", platform::FontFormat::TrueType),
                file("/f/Sans.otf", "Sans", "Regular", platform::FontFormat::OpenTypeCff),
                file("/f/Serif-Italic.TTF", "Serif", "Italic", platform::FontFormat::TrueType),
                file("/f/Mono.pfb", "Mono", "Regular", platform::FontFormat::Type1)});
    EXPECT_EQ(files.FindWindowsFontFile(u"Sans", true), CString(u"/f/Sans.otf"));
    EXPECT_EQ(files.FindWindowsFontFile(u"Sans", false), CString(u"/f/Sans-Bold.ttf"));
    // The hyphen in the query is dropped by the key, so it still finds Serif, and the upper-case
    // suffix .TTF is accepted.
    EXPECT_EQ(files.FindWindowsFontFile(u"S-erif", false), CString(u"/f/Serif-Italic.TTF"));
    // A .pfb file is known to the map but is no answer to this lookup, so the result is empty.
    EXPECT_EQ(files.FindWindowsFontFile(u"Mono", true), std::nullopt);
}

// Adds nothing to the fixture; it gives the tests that need a document a suite name of their own.
class DocumentCatalog : public FontFixture {};

// Document fonts get kind 128. A font with both names is listed under that of variant 0, Landscape
// Name. The NeueModern font, the printer template and the logo get no row, and neither does Gill
// Sans, which is in the map but not installed.
TEST_F(DocumentCatalog, DocumentFontsAndSlotsJoinTheCatalogue)
{
    PostScriptFontMap map;
    map.Add(MapRecord(u"Gill Sans", u"GillSans"));
    FontCatalog catalog;
    std::vector<SystemFontNames> names;
    FontCatalogSources sources;
    sources.postScriptMap = &map;
    sources.document = &doc();
    AddTemplate({{1, u"Portrait Only"}}, 0);
    AddTemplate({{0, u"Landscape Name"}, {1, u"Portrait Name"}}, 0);
    AddTemplate({{1, u"NeueModern-Bold"}}, 0);
    AddTemplate({{1, u"Template"}}, kFontPrinterTemplate);
    AddTemplate({{1, u"A Logo"}}, kFontLogo);
    // Sets the landscape bit but no name record, so the build meets a used slot from which it can
    // take no name.
    font_record slot;
    slot.flags = 1u << VariantLandscape;
    PutInSlot(3, slot);  // no name: skipped
    BuildFontCatalog(catalog, names, sources);
    EXPECT_EQ(RowsOf(catalog), (std::vector<std::pair<CString, int32_t>>{{u"Courier", 2},
                                                                         {u"Helvetica", 2},
                                                                         {u"Landscape Name", 128},
                                                                         {u"Portrait Only", 128},
                                                                         {u"Times", 2},
                                                                         {u"ZapfDingbats", 2}}));
}

}  // namespace
