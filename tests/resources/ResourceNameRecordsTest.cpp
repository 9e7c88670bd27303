/*
 * Checks the records behind graphic, alias, format and font names, together with the dictionary
 * entries that lead to them. A name is entered in the dictionary with a pointer to its record, and
 * the record points back to its entry, so both sides must agree after a record is added, copied,
 * retired or removed. The fixture's helpers build such pairs directly in doc(), without parsing
 * any statement. The tests then look records up by name, check which fields have to match, and
 * make sure that copies are independent and that removal clears the pointers held elsewhere.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "model/LookupResourceName.h"
#include "resources/GraphicNames.h"
#include "model/FontRecords.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameLookups.h"
#include "resources/ResourceNameRecords.h"
#include "model/RetiredResourceSet.h"
#include "model/alias_family_record.h"

namespace {

class ResourceNames : public CoreFixture {
protected:
    // A graphic entered as a GRAPHIC statement enters it: its name as kind 4.
    graphic_name_record& AddGraphic(std::u16string_view name, std::u16string_view file, int fileType = 0,
                                    std::initializer_list<std::u16string_view> aliases = {})
    {
        // The record has to exist before its name is entered, because the dictionary entry stores
        // the record's address.
        graphic_name_record* record = NewGraphicNameRecord(doc());
        record->entry = AddDictionaryName(doc(), name, kDictGraphic, 0, false, false, false, false, 0, record);
        record->fileName = CString(file);
        // The file type shares the flags word with other bits, so it is shifted into its place.
        // With type 0 the bits stay empty, and a lookup has to go by the file's extension.
        record->flags = static_cast<uint32_t>(fileType) << graphic_name_record::kFileTypeShift;
        for (std::u16string_view alias : aliases)
            record->aliases.push_back(
                AddDictionaryName(doc(), alias, kDictGraphicAlias, 0, false, false, false, false, 0, record));
        return *record;
    }

    // Adds one record with a form for each pair of orientation code and name. Code 1 is portrait
    // and 0 is landscape throughout these tests.
    font_record& AddFont(std::initializer_list<std::pair<int, std::u16string_view>> forms)
    {
        font_record& r = *AppendNewFontRecord(doc());
        for (const auto& [code, name] : forms) {
            // The code is not used as an index itself. It is first turned into the variant index,
            // which picks both the flag bit and the slot, so the two always belong together.
            const int index = VariantIndexOfCode(code);
            r.flags |= 1u << index;
            r.variants[static_cast<size_t>(index)].nameRecord =
                AddDictionaryName(doc(), name, kDictFont, code, false, false, true, false, 0, &r);
        }
        return r;
    }

    // Without a resource the entry stands alone and belongs to no font record, which is enough for
    // the tests that need just an alias name.
    Dictionary_record* Alias(std::u16string_view name, void* resource = nullptr)
    {
        return AddDictionaryName(doc(), name, kDictFontAlias, 1, false, false, true, false, 0, resource);
    }
};

TEST_F(ResourceNames, ImageNamesAreFoundByNameAliasAndType)
{
    // Logo and LOGO are the same name to the lookup, which ignores case for graphic names. The
    // type alone tells these two records apart.
    graphic_name_record& tiff = AddGraphic(u"Logo", u"images/logo.tif");
    graphic_name_record& png = AddGraphic(u"LOGO", u"logo-small", 19);
    graphic_name_record& seal = AddGraphic(u"Seal", u"seal.bmp", 0, {u"Stamp"});
    // This record goes into the second list by hand, because AddGraphic fills the first one. Its
    // type bits say 5, yet the search for type 19 below must still find it.
    auto* extra = doc().ResourceNames.moreGraphics.emplace_back(std::make_unique<graphic_name_record>()).get();
    extra->entry = AddDictionaryName(doc(), u"Extra", kDictGraphic, 0, false, false, false, false, 0, extra);
    extra->flags = 5u << graphic_name_record::kFileTypeShift;

    struct Case {
        std::u16string_view name;
        bool withOut;
        int type;
        const graphic_name_record* expected;
    } const cases[] = {
        {u"logo", false, 19, &tiff},   // without a record out the type is not asked
        {u"Logo", true, 0, &tiff},     // type 0: the first record of the name
        {u"Logo", true, 4, &tiff},     // TIFF from the file's extension
        {u"logo", true, 19, &png},     // PNG from the record's type bits
        {u"Logo", true, 5, nullptr},   // no JPEG of that name anywhere
        {u"Stamp", true, 1, &seal},    // an alias name
        {u"STAMP", false, 0, nullptr}, // alias names keep their case
        {u"Extra", true, 19, extra},   // the second list asks no type
        {u"Missing", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()) + " type " + std::to_string(c.type));
        graphic_name_record out;
        // A marker value: if it is still there after the call, the lookup has not written to the
        // record.
        out.value = 12345;
        // A null record out is a different kind of search, in which the type is ignored, and not
        // merely a way to skip the copy.
        EXPECT_EQ(FindImageNameRecord(doc(), c.withOut ? &out : nullptr, c.name, c.type), c.expected);
        if (c.withOut && c.expected != nullptr) {
            EXPECT_EQ(out.entry, c.expected->entry);
            EXPECT_EQ(out.fileName, c.expected->fileName);
        } else {
            EXPECT_EQ(out.value, 12345u) << "the record out is untouched";
        }
    }
    EXPECT_TRUE(ShownIds().empty());
}

// A graphic entered again from the same file, however its path is written,
// changes nothing; another file replaces the path.
TEST_F(ResourceNames, AGraphicEnteredAgainFromTheSameFileIsUnchanged)
{
    std::filesystem::create_directories(Path("img"));
    std::ofstream(Path("img/seal.png")) << "x";
    std::ofstream(Path("img/other.png")) << "x";
    const std::array<uint16_t, 3> sizes{10, 10, 300};
    // The result tells whether anything changed: true for the first entry, false for the repeated
    // one. The arguments other than the path stay the same in all three calls, so the path alone
    // decides.
    ASSERT_TRUE(AddGraphicName(doc(), u"Seal", WidePath("img/seal.png"), 19, 0, sizes, 4));
    EXPECT_FALSE(AddGraphicName(doc(), u"Seal", WidePath("img/../img/seal.png"), 19, 0, sizes, 4));
    EXPECT_TRUE(AddGraphicName(doc(), u"Seal", WidePath("img/other.png"), 19, 0, sizes, 4));
    // Looking the name up again shows that the new path is the one now found under Seal.
    EXPECT_EQ(FindImageNameRecord(doc(), nullptr, u"Seal", 0)->fileName, WidePath("img/other.png"));
}

TEST_F(ResourceNames, GraphicRecordsKeepTheirOrderAndCopiesAreTheirOwn)
{
    graphic_name_record& first = AddGraphic(u"First", u"a.png", 0, {u"One"});
    std::strcpy(first.name, "First");
    first.number = 7;
    // Without a target the copy becomes a new record at the end of the document's list, leaving
    // two there.
    graphic_name_record* copy = CopyGraphicNameRecord(doc(), first);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(doc().ResourceNames.graphics.back().get(), copy);
    EXPECT_EQ(copy->number, 7);
    EXPECT_STREQ(copy->name, "First");
    // Emptying the original's list shows whether the copy shares it. The copy must still find One
    // at place 1.
    first.aliases.clear();
    EXPECT_EQ(AliasNameIndex(copy->aliases, u"One"), 1) << "the copy's alias names are its own";

    graphic_name_record target;
    EXPECT_EQ(CopyGraphicNameRecord(doc(), first, &target), &target);
    EXPECT_EQ(doc().ResourceNames.graphics.size(), 2u) << "a copy into a record appends nothing";

    // A reload retires the list with the dictionary that names its records.
    RetireResourceSet(doc());
    // Retiring moves the records into a set of their own and does not drop them: both are still
    // there, but the document's list is empty and the name First no longer finds anything.
    EXPECT_TRUE(doc().ResourceNames.graphics.empty());
    ASSERT_EQ(doc().RetiredResourceSets.size(), 1u);
    EXPECT_EQ(doc().RetiredResourceSets[0].graphics.size(), 2u);
    EXPECT_EQ(FindImageNameRecord(doc(), nullptr, u"First", 0), nullptr);
}

TEST_F(ResourceNames, AliasRecordsAreFoundByTheirAliasNames)
{
    font_record& arial = AddFont({{1, u"Arial-P"}});
    alias_family_record* family = NewAliasRecord(doc());
    ASSERT_NE(family, nullptr);
    // The family refers to its target through the dictionary entry of the font's portrait form,
    // and its members are the entries of the alias names.
    family->form = arial.variants[VariantPortrait].nameRecord;
    family->members = {Alias(u"Body"), Alias(u"Text")};
    family->pointSize = 1000;

    // Places count from 1, so Text in second place gives 2, and 0 is free to mean that the name is
    // not in the list. The comparison keeps case, and an empty list gives 0.
    EXPECT_EQ(AliasNameIndex(family->members, u"Text"), 2);
    EXPECT_EQ(AliasNameIndex(family->members, u"text"), 0);
    EXPECT_EQ(AliasNameIndex({}, u"Text"), 0);

    alias_family_record out;
    // The record found is copied into out, so its fields are compared here and not its address.
    ASSERT_TRUE(FindAliasRecordByName(doc(), u"Text", out));
    EXPECT_EQ(out.form, family->form);
    EXPECT_EQ(out.pointSize, 1000);
    EXPECT_FALSE(FindAliasRecordByName(doc(), u"Arial-P", out)) << "the target is no alias name";

    // The copy takes over the target but gets the member list passed in, in place of the
    // original's. Body is therefore missing from the copy, and Caption must not turn up in the
    // original.
    alias_family_record* copy = CopyAliasRecord(doc(), *family, {Alias(u"Caption")});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(doc().Fonts.aliasFamilies.back().get(), copy);
    EXPECT_EQ(copy->form, family->form);
    EXPECT_EQ(AliasNameIndex(copy->members, u"Caption"), 1);
    EXPECT_EQ(AliasNameIndex(copy->members, u"Body"), 0);
    EXPECT_EQ(AliasNameIndex(family->members, u"Caption"), 0);
}

TEST_F(ResourceNames, FormatRecordsMatchEveryFieldAndNoStatementFlags)
{
    font_record& helvetica = AddFont({{1, u"Helv-P"}, {0, u"Helv-L"}});
    Dictionary_record* portrait = helvetica.variants[VariantPortrait].nameRecord;
    Dictionary_record* landscape = helvetica.variants[VariantLandscape].nameRecord;
    // Orientation P, bold (10), italic: style word 1 | 10 << 5 | 1 << 9.
    const uint16_t word = static_cast<uint16_t>(1 | (10u << 5) | (1u << 9));
    // Enters the four values a format search compares. The order of the calls below matters, as
    // the first record that fits is the one returned.
    auto add = [&](Dictionary_record* form, uint16_t styleWord, uint16_t symbolSet, uint16_t pointSize) {
        alias_family_record* r = NewAliasRecord(doc());
        r->form = form;
        r->styleWord = styleWord;
        r->symbolSet = symbolSet;
        r->pointSize = pointSize;
        return r;
    };
    // The style word is 1 + 320 + 512 = 833, and with the flag 4 it becomes 837. This record comes
    // first and equals the wanted one in everything else, so a search that ignored the flag would
    // return it.
    add(portrait, word | 4, 277, 1200);  // statement flag set: never a format
    alias_family_record* wanted = add(portrait, word, 277, 1200);
    add(portrait, word, 277, 1200);      // a later equal one is not taken
    // Clearing the lowest bit turns 833 into 832, the same bold italic style for landscape.
    add(landscape, static_cast<uint16_t>(word & ~1u), 277, 1200);

    // The first row matches in full, and each later one changes a single argument against it, so a
    // row that fails names the comparison that is missing.
    struct Case {
        std::u16string_view name;
        int code, weight, style;
        uint16_t symbolSet, size;
        bool found;
    } const cases[] = {
        {u"Helv-P", 1, 10, 1, 277, 1200, true},
        {u"Helv-P", 1, 10, 1, 277, 1000, false},  // point size
        {u"Helv-P", 1, 10, 1, 341, 1200, false},  // symbol set
        {u"Helv-P", 1, 7, 1, 277, 1200, false},   // weight
        {u"Helv-P", 1, 10, 0, 277, 1200, false},  // style bits
        {u"Helv-P", 0, 10, 1, 277, 1200, false},  // orientation
        {u"Helv-L", 1, 10, 1, 277, 1200, false},  // the other form's name
        {u"helv-p", 1, 10, 1, 277, 1200, false},  // names keep their case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        alias_family_record* found = FindFormatRecord(doc(), c.name, c.code, c.symbolSet, c.weight, c.style, c.size);
        EXPECT_EQ(found, c.found ? wanted : nullptr);
    }
    // The landscape record is found once name and code both say landscape; the row above with
    // Helv-L and code 1 was refused because they disagree.
    EXPECT_NE(FindFormatRecord(doc(), u"Helv-L", 0, 277, 10, 1, 1200), nullptr);
}

// The name has to fit the form it is entered for: -L belongs to code 0 and -P to code 1. A
// mismatched pair, small letters or code 3 give false.
TEST_F(ResourceNames, ChartAndShadeFontsByTheirFormNames)
{
    struct Case {
        int code;
        std::u16string_view name;
        bool expected;
    } const cases[] = {
        {0, u"Chart10-L", true}, {0, u"Shade-L", true},  {1, u"Chart10-P", true}, {1, u"Shade-P", true},
        {1, u"Shade-L", false},  {0, u"Shade-P", false}, {1, u"shade-P", false},  {3, u"Shade-P", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()) + " code " + std::to_string(c.code));
        // The new record is handed straight to the check, so the ones left in the document by
        // earlier rows play no part.
        EXPECT_EQ(IsChartOrShadeRecord(AddFont({{c.code, c.name}})), c.expected);
    }
}

TEST_F(ResourceNames, RemovedFontRecordsLeaveNoNameBehind)
{
    font_record& gone = AddFont({{1, u"Gone-P"}});
    // The record to be removed is referred to from several places: its own name, an alias name, a
    // default record and a font slot. All of them have to be cleared, or they would point to a
    // record that no longer exists.
    Dictionary_record* alias = Alias(u"GoneToo", &gone);
    gone.variants[VariantPortrait].aliases.push_back(alias);
    font_record& kept = AddFont({{1, u"Kept-P"}});
    doc().Fonts.defaultRecords[1] = &gone;
    doc().FontTable.fontSlots[3] = &gone;

    font_record* copy = CopyFontRecord(doc(), kept);
    ASSERT_NE(copy, nullptr);
    // The list now holds gone, kept and the copy, in this order.
    EXPECT_EQ(doc().Fonts.definitions.size(), 3u);
    EXPECT_EQ(doc().Fonts.definitions.back().get(), copy);

    RemoveFontRecord(doc(), &gone);
    EXPECT_EQ(doc().Fonts.definitions.size(), 2u);
    // The records are held by pointer, so kept stays at its address while it moves to the front of
    // the list.
    EXPECT_EQ(doc().Fonts.definitions.front().get(), &kept);
    EXPECT_EQ(doc().Fonts.defaultRecords[1], nullptr);
    EXPECT_EQ(doc().FontTable.fontSlots[3], nullptr);
    // The alias entry itself remains and can still be read; it just leads to no record any more.
    EXPECT_EQ(alias->resource, nullptr);
    ResourceNameOrientation bits;
    EXPECT_EQ(LookupResourceName(doc(), u"Gone-P", bits, 0, false), nullptr);
    // The name still leads to the original and not to the copy made of it above.
    EXPECT_EQ(LookupResourceName(doc(), u"Kept-P", bits, 0, false), &kept);

    // This record lives on the stack and is not owned by the document, so a removal must not try
    // to free it.
    font_record stranger;
    RemoveFontRecord(doc(), &stranger);  // not in the list: left alone
    EXPECT_EQ(doc().Fonts.definitions.size(), 2u);
    EXPECT_TRUE(ShownIds().empty());
}

}  // namespace
