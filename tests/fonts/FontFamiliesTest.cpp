/*
 * Checks how a font name becomes a filled font slot when it goes through an alias family, a scaled
 * font or a shared code page entry. The fixture gives each test a document with one Arial
 * template; a test adds families, map rows or entries, then calls a lookup or DefineFontSlot and
 * compares the slot, the returned pointer and the messages shown. Order matters: a family needs
 * the name record of its form beforehand, and a slot can be read once DefineFontSlot has returned
 * its number.
 */
#include <gtest/gtest.h>

#include "model/LookupResourceName.h"
#include "fonts/FontFixture.h"
#include "fonts/FontInstantiation.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "fonts/PrinterFontFaces.h"
#include "fonts/PrinterFontVariants.h"
#include "platform/text/FixedField.h"
#include "model/CodePageEntries.h"
#include "model/alias_family_record.h"

namespace {

// A symbol set is packed as its number times 32 plus the place of its letter in the alphabet; U is
// letter 21, so 10U is 341.
constexpr uint16_t kSymbol10U = 10 * 32 + 21;

class FontFamilies : public FontFixture {
protected:
    FontFamilies()
    {
        font_record& arial = AddTemplate({{1, u"Arial"}}, kFontPrinterTemplate | kFontEmUnits | (4u << 28));
        // Codes 0x20 to 0x7E inclusive are 95 characters, so the width list gets 95 entries, the
        // first one for 0x20. A change to either code needs a list of matching length.
        arial.firstCode = 0x20;
        arial.lastCode = 0x7E;
        arial.widths.assign(0x7E - 0x20 + 1, 500);
        arial.cellHeight = 1150;
        arial.ascent = kNoAscent;
    }

    font_record& Template(std::u16string_view portraitName)
    {
        for (auto& r : doc().Fonts.definitions)
            if (r->HasVariant(VariantPortrait) && VariantName(r->variants[VariantPortrait]) == portraitName)
                return *r;
        // Throwing ends the test at a misspelt name instead of handing back something the caller
        // would dereference.
        throw std::logic_error("no such template");
    }

    // An alias family whose members stand for `form`.
    alias_family_record& AddFamily(Dictionary_record* form, std::initializer_list<std::u16string_view> members,
                                   uint16_t styleWord, uint16_t symbolSet, uint16_t pointSize)
    {
        // The family exists before its members because each member's dictionary entry is given the
        // family's address. Moving the unique_ptr into the document's list leaves the family where
        // it is, so that address and the returned reference stay valid.
        auto family = std::make_unique<alias_family_record>();
        family->form = form;
        family->styleWord = styleWord;
        family->symbolSet = symbolSet;
        family->pointSize = pointSize;
        for (std::u16string_view member : members)
            family->members.push_back(AddDictionaryName(doc(), member, kDictFontAlias, 1, false, false, true, false, 0,
                                                        family.get()));
        doc().Fonts.aliasFamilies.push_back(std::move(family));
        return *doc().Fonts.aliasFamilies.back();
    }

    font_record* Slot(int n) { return doc().FontTable.fontSlots[static_cast<size_t>(n)]; }
};

TEST_F(FontFamilies, AFamilyMemberTakesTheFamilysSizeSymbolSetStyleAndOrientation)
{
    font_record& arial = Template(u"Arial");
    // Inverse portrait, weight 10, italic.
    const uint16_t style = static_cast<uint16_t>(3 | (10u << 5) | (1u << 9));
    // The style word is 3 + 320 + 512 = 835: orientation code in the low bits, weight from bit 5
    // and italic in bit 9. The checks on the slot below take each part out again.
    AddFamily(arial.variants[VariantPortrait].nameRecord, {u"ArialBody"}, style, kSymbol10U, 1000);

    ResourceNameOrientation bits;
    const alias_family_record* family = nullptr;
    // The blank in "Arial Body" does not keep it from matching the member ArialBody. The result is
    // the template behind the family's form, while the family itself comes back through the last
    // argument.
    EXPECT_EQ(LookupResourceName(doc(), u"Arial Body", bits, 0, false, &family), &arial);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(FindFamilyByName(doc(), u"ArialBody"), family);
    // The name of the form is not a member, so looking for a family under it finds none.
    EXPECT_EQ(FindFamilyByName(doc(), u"Arial"), nullptr);
    // A member name stays in the dictionary while its family lists it.
    font_record lone;
    EXPECT_TRUE(IsVariantNameShared(lone, doc(), family->members[0]));
    EXPECT_FALSE(IsVariantNameShared(lone, doc(), nullptr));

    ASSERT_EQ(DefineFontSlot(doc(), u"ArialBody", true, false, true), 1);
    const font_record& r = *Slot(1);
    EXPECT_EQ(r.pointSize, 1000);
    EXPECT_EQ(r.symbolSet, kSymbol10U);
    EXPECT_EQ(r.Weight(), 10u);
    EXPECT_EQ(r.style & 1, 1);
    EXPECT_EQ(GetVariantNameByCode(r, 3), u"ArialBody");
    EXPECT_EQ(FontNumberOrientation(doc().FontTable, 1), 3);
    EXPECT_EQ(GetSubstituteFaceName(doc(), r, u"ArialBody", 3), u"Arial") << "the family's form names the face";
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(FontFamilies, AFamilyWithoutSymbolSetLeavesTheSizeToTheName)
{
    font_record& arial = Template(u"Arial");
    // With symbol set 0 the family's size of 1000 is not used either. The name carries no size, so
    // the slot ends up with 1200 and symbol set 277, which is 8 * 32 + 21 or 8U, and message 8076
    // is shown.
    AddFamily(arial.variants[VariantPortrait].nameRecord, {u"ArialPlain"}, 1, 0, 1000);
    ASSERT_EQ(DefineFontSlot(doc(), u"ArialPlain", true, false, true), 1);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8076});
    EXPECT_EQ(Slot(1)->pointSize, 1200);
    EXPECT_EQ(Slot(1)->symbolSet, 277);
}

TEST_F(FontFamilies, ACircularAliasChainStopsAfterSixteenRoundsAndIsReportedOnce)
{
    // Both names are entered before either family, since each family takes the other's name record
    // as its form. That closes the loop: LoopA leads to LoopB and LoopB back to LoopA.
    Dictionary_record* a = AddDictionaryName(doc(), u"LoopA", kDictFontAlias, 1, false, false, true, false, 0, nullptr);
    Dictionary_record* b = AddDictionaryName(doc(), u"LoopB", kDictFontAlias, 1, false, false, true, false, 0, nullptr);
    AddFamily(b, {u"LoopA"}, 1, 0, 0);
    AddFamily(a, {u"LoopB"}, 1, 0, 0);
    ResourceNameOrientation bits;
    EXPECT_EQ(LookupResourceName(doc(), u"LoopA", bits, 0, false), nullptr);
    EXPECT_EQ(LookupResourceName(doc(), u"LoopB", bits, 0, false), nullptr);
    // Two failed lookups leave one message, and its text names LoopA, the name asked for first.
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{5058});
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_NE(host_.shown[0].text.find(u"'LoopA'"), CString::npos);
}

TEST_F(FontFamilies, BoldItalicIsServedByTheMapsFaceOfAnotherStyle)
{
    font_record& bold = AddTemplate({{1, u"Helvetica-Bold"}}, kFontPrinterTemplate | kFontEmUnits | (8u << 28));
    bold.firstCode = 0x20;
    bold.lastCode = 0x7E;
    bold.widths.assign(0x7E - 0x20 + 1, 600);
    // This face gets no widths on purpose: an empty width list in a slot shows that the regular
    // face was used, a filled one that the bold face was.
    AddTemplate({{1, u"Helvetica"}}, kFontPrinterTemplate | kFontEmUnits | (4u << 28));
    scaled_font_spec_record spec;
    platform::CopyToField(spec.name, u"Helvetica");
    frame_.InsertScaledFontSpec(spec, 0);
    const auto row = [](const char16_t* display, const char16_t* postScript, uint16_t style) {
        PostScript_map_record r;
        platform::CopyToField(r.displayName, display);
        platform::CopyToField(r.postScriptName, postScript);
        r.style = style;
        return r;
    };
    // Both rows share the display name Helvetica and differ in style, so the style picks the
    // PostScript face.
    frame_.m_PostScriptMap.Add(row(u"Helvetica", u"Helvetica", 0));
    frame_.m_PostScriptMap.Add(row(u"Helvetica", u"Helvetica-Bold", 2));

    // Bold italic: only a bold face is mapped, so that face serves it.
    ASSERT_EQ(DefineFontSlot(doc(), u"Helvetica12BI-8UP", true, false, true), 1);
    EXPECT_EQ(Slot(1)->Weight(), 8u) << "made from the bold face";
    EXPECT_EQ(Slot(1)->style & 1, 1);
    // 12 points at 600 dpi are 12 * 600 / 72 = 100 dots, and 600 thousandths of that are 60.
    EXPECT_EQ(Slot(1)->widths.at(0), 60) << "600 thousandths of 12 points at 600 dpi";

    // Bold alone is mapped exactly; the regular face is made bold.
    ASSERT_EQ(DefineFontSlot(doc(), u"Helvetica12B-8UP", true, false, true), 2);
    EXPECT_EQ(Slot(2)->Weight(), 10u);
    EXPECT_EQ(Slot(2)->widths, std::vector<uint16_t>{}) << "the regular face has no widths";
}

TEST_F(FontFamilies, ScaledFontTableStaysSortedAndAnswersWithTheInsertionPoint)
{
    // A failed search returns the complement of the insertion point; for an empty table that is
    // ~0, which is -1.
    EXPECT_EQ(frame_.FindScaledFontSpec(u"Times"), -1);
    // Arial comes twice, and the second one adds no entry, so five insertions leave four: Arial,
    // Courier, Helvetica, Times.
    for (const char16_t* name : {u"Times", u"Arial", u"Helvetica", u"Courier", u"Arial"}) {
        scaled_font_spec_record spec;
        platform::CopyToField(spec.name, name);
        frame_.InsertScaledFontSpec(spec, 0);
    }
    ASSERT_EQ(frame_.m_ScaledFonts.GetSize(), 4);
    EXPECT_EQ(frame_.m_ScaledFonts[0].Name(), u"Arial");
    EXPECT_EQ(frame_.m_ScaledFonts[3].Name(), u"Times");
    EXPECT_EQ(frame_.FindScaledFontSpec(u"Helvetica"), 2);
    // Bodoni belongs between Arial and Courier, hence ~1; Zapf belongs after the last entry, hence
    // ~4.
    EXPECT_EQ(frame_.FindScaledFontSpec(u"Bodoni"), ~1);
    EXPECT_EQ(frame_.FindScaledFontSpec(u"Zapf"), ~4);
    // A hint from an earlier search places the entry without searching.
    scaled_font_spec_record spec;
    platform::CopyToField(spec.name, u"Bodoni");
    EXPECT_EQ(frame_.InsertScaledFontSpec(spec, ~3), 1);
    EXPECT_EQ(frame_.m_ScaledFonts[1].Name(), u"Bodoni");
}

TEST_F(FontFamilies, CodePageEntriesAreSharedByNameAndKeptInOrder)
{
    font_family_table* t1 = AddCodePageEntry(doc(), u"T1D0BASE", 1, 2, u"Times");
    font_family_table* a = AddCodePageEntry(doc(), u"A1", 3, 4, u"Arial");
    // Adding a known name returns the existing entry with its numbers and face name overwritten,
    // so earlier pointers to it see the new values.
    EXPECT_EQ(AddCodePageEntry(doc(), u"T1D0BASE", 5, 6, u"Times New Roman"), t1);
    EXPECT_EQ(t1->number1, 5);
    EXPECT_EQ(t1->faceName, u"Times New Roman");
    ASSERT_EQ(doc().Fonts.families.size(), 2u);
    // A1 was added second but stands first, because the list is kept in name order.
    EXPECT_EQ(doc().Fonts.families.front().get(), a);

    // An instantiated record points at the shared entry, not the template's copy.
    font_family_table own{u"T1D0BASE", 7, 8, u"Times"};
    Template(u"Arial").family = &own;
    ASSERT_EQ(DefineFontSlot(doc(), u"Arial12-8UP", true, false, true), 1);
    EXPECT_EQ(Slot(1)->family, t1);
    // The template's numbers went into the shared entry as well: number2 was 6 and is now 8.
    EXPECT_EQ(t1->number2, 8);
    // The template outlives this local table, so its pointer is cleared before the table goes out
    // of scope.
    Template(u"Arial").family = nullptr;
}

TEST_F(FontFamilies, FamilyMemberRecordIsTheRecordOfTheSameForm)
{
    font_record& arial = Template(u"Arial");
    Dictionary_record* form = arial.variants[VariantPortrait].nameRecord;
    AddFamily(form, {u"ArialBody"}, 1, kSymbol10U, 1000);
    ASSERT_EQ(DefineFontSlot(doc(), u"ArialBody", true, false, true), 1);
    font_record& member = *Slot(1);

    // Another record of the same form represents it.
    form->flags &= ~0x100u;
    font_record other;
    other.flags = kFontInstantiated | kFontPortrait;
    other.variants[VariantPortrait].nameRecord = form;
    EXPECT_EQ(FindFamilyMemberRecord(doc(), other, u"", u""), nullptr) << "the form is not on an instantiated record";
    // The form is now on the member as its landscape variant, while the other record has it as
    // portrait. The two are matched all the same, so the variant need not be the same one.
    member.variants[VariantLandscape].nameRecord = form;
    member.flags |= kFontLandscape;
    EXPECT_EQ(FindFamilyMemberRecord(doc(), other, u"", u""), &member);
    // A printer-font form is its own member.
    form->flags |= 0x100;
    EXPECT_EQ(FindFamilyMemberRecord(doc(), other, u"", u""), &other);

    // Without a family form, a printer font name defines the family name.
    font_record plain;
    plain.flags = kFontInstantiated;
    font_record* defined = FindFamilyMemberRecord(doc(), plain, u"Arial", u"Arial12-8UP");
    ASSERT_NE(defined, nullptr);
    EXPECT_EQ(defined, Slot(2));
    // The family name decides: when no template has it, the result is null even though the second
    // name could be defined.
    EXPECT_EQ(FindFamilyMemberRecord(doc(), plain, u"NoSuchFont", u"Arial12-8UP"), nullptr);
}

}  // namespace
