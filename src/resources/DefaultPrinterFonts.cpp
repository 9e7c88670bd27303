/*
 * Adds built-in fonts to a resource set and fills the document's table of default font records,
 * whose slots go by orientation code. ChooseDefaultPrinterFonts picks the way: existing
 * definitions are searched, or a family is defined by printer type. Built-in fonts go through
 * DefineDefaultFont, which makes the record with its flags and dictionary names and returns null
 * when a name is already taken. MakeDefault accepts that null, so a refused font leaves the
 * default slot as it was.
 */
#include "resources/DefaultPrinterFonts.h"

#include <string>

#include "model/LookupResourceName.h"
#include "core/StringHelpers.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Format.h"
#include "model/CodePageEntries.h"
#include "model/FontStatement.h"
#include "model/NameDictionary.h"
#include "resources/ResourceNameRecords.h"
#include "model/ResourceSetState.h"

namespace {

constexpr uint32_t kChosenDefault = 1u << 14;
constexpr uint32_t kNormalWeight = 7;
constexpr uint32_t kBoldWeight = 10;

// Orientation codes of the default slots.
constexpr int kLandscapeSlot = 0;
constexpr int kPortraitSlot = 1;

struct DefaultFontForm {
    const char16_t* name;
    int index;  // FontVariantIndex
};

struct DefaultFont {
    std::u16string portrait;
    std::u16string landscape;  // empty: portrait form only
    uint16_t cellHeight = 0;
    uint16_t ascent = kNoAscent;
    uint32_t width = 0;        // dots
    uint16_t symbolSet = 0;
    uint16_t pointSize = 0;
    uint32_t weight = kNormalWeight;
    uint8_t style = 0;
    // Brings the printer-template flag and the design units, and variant identifier 0 instead of
    // -1.
    bool scaled = false;
    const char16_t* family = nullptr;
    char16_t abbreviation[2] = {};
    const char16_t* familyAlias = u"";
};

bool IsFontNameDefined(OrvexDoc_struct& doc, std::u16string_view name)
{
    ResourceNameOrientation bits;
    return LookupResourceName(doc, name, bits, 0, false) != nullptr;
}

// Defines the font unless one of its names is there; the new record, or null.
font_record* DefineDefaultFont(OrvexDoc_struct& doc, const DefaultFont& f)
{
    // Both names are tested before a record is appended, so a refused font leaves no half-filled
    // record; one taken name refuses both forms.
    if ((!f.portrait.empty() && IsFontNameDefined(doc, f.portrait))
        || (!f.landscape.empty() && IsFontNameDefined(doc, f.landscape)))
        return nullptr;
    font_record* r = AppendNewFontRecord(doc);
    if (r == nullptr)
        return nullptr;
    r->flags = (f.weight << kFontWeightShift) | kFontFixedPitch | (f.scaled ? kFontPrinterTemplate : 0u);
    r->cellHeight = f.cellHeight;
    r->ascent = f.ascent;
    // Kept in hundredths: a width of 30 is stored as 3000.
    r->fixedWidth = f.width * 100;
    r->firstCode = 32;
    r->lastCode = 255;
    r->symbolSet = f.symbolSet;
    r->pointSize = f.pointSize;
    r->style = f.style;
    r->designUnits = f.scaled ? kDefaultDesignUnits : 0;
    auto enter = [&](const std::u16string& name, int index) {
        if (name.empty())
            return;
        // The form's bit and its variant entry go by the index, the dictionary name by the
        // orientation code that belongs to it, so the two numberings must not be mixed. A font
        // with two names gives two dictionary names for one record.
        r->flags |= 1u << index;
        font_variant& form = r->variants[static_cast<size_t>(index)];
        form.identifier = f.scaled ? 0 : -1;
        form.nameRecord = AddDictionaryName(doc, name, kDictFont, CodeOfVariantIndex(index), true, false, true,
                                            false, 0, r);
    };
    enter(f.portrait, VariantPortrait);
    enter(f.landscape, VariantLandscape);
    if (f.family != nullptr)
        r->family = AddCodePageEntry(doc, f.family, f.abbreviation[0], f.abbreviation[1], f.familyAlias);
    return r;
}

void MakeDefault(OrvexDoc_struct& doc, int slot, font_record* r)
{
    if (r == nullptr)
        return;
    doc.Fonts.defaultRecords[static_cast<size_t>(slot)] = r;
    r->flags |= kChosenDefault;
}

void DefineTitanDefaultFonts(OrvexDoc_struct& doc, bool titan12)
{
    const bool type6 = doc.ResourceNames.set.settings->printerType == 6;
    DefaultFont portrait;
    portrait.portrait = titan12 ? u"Titan12iso-P" : u"Titan10iso-P";
    portrait.cellHeight = 50;
    portrait.width = titan12 ? 25 : 30;
    portrait.family = u"Titan";
    portrait.abbreviation[0] = u'T';
    portrait.abbreviation[1] = u'T';
    portrait.familyAlias = u"Courier New";
    DefaultFont landscape;
    // Type 6 matters only for the landscape font that goes with Titan10; the Titan12 pair has the
    // same names for each type.
    landscape.landscape = titan12 ? u"XCP12.5iso-L" : (type6 ? u"XCP14-L" : u"XCP14iso-L");
    landscape.cellHeight = 35;
    landscape.width = titan12 ? 24 : 22;
    landscape.family = u"XCP";
    landscape.abbreviation[0] = u'X';
    landscape.abbreviation[1] = u'C';
    landscape.familyAlias = u"Courier New";
    font_record* p = DefineDefaultFont(doc, portrait);
    font_record* l = DefineDefaultFont(doc, landscape);
    // Only the Titan10 pair supplies defaults; the Titan12 pair is defined beside it and must not
    // take over the slots.
    if (!titan12) {
        MakeDefault(doc, kPortraitSlot, p);
        MakeDefault(doc, kLandscapeSlot, l);
    }
}

void DefineCourierDefaultFonts(OrvexDoc_struct& doc)
{
    struct Group {
        const char16_t* stem;
        uint16_t pointSize;
        uint16_t cellHeight;
        uint32_t width;
        uint32_t weight;
        const char16_t* family;
        char16_t abbreviation[2];
        const char16_t* alias;
    };
    constexpr Group kGroups[] = {
        {u"Courier12", 1200, 50, 30, kNormalWeight, u"Courier", {u'C', u'R'}, u"Courier New"},
        {u"Courier12B", 1200, 50, 30, kBoldWeight, u"Courier", {u'C', u'R'}, u"Courier New"},
        {u"Courier10", 1000, 42, 25, kNormalWeight, u"Courier", {u'C', u'R'}, u"Courier New"},
        {u"Courier10B", 1000, 42, 25, kBoldWeight, u"Courier", {u'C', u'R'}, u"Courier New"},
        {u"LinePrinter8.5", 850, 35, 18, kNormalWeight, u"LinePrinter", {u'L', u'P'}, u""},
    };
    struct SymbolSetRow {
        const char16_t* text;
        uint16_t packed;
    };
    // The packed value is the number times 32 plus the letter's place in the alphabet: 8U is 8 *
    // 32 + 21 = 277 and 0N is 0 * 32 + 14 = 14.
    constexpr SymbolSetRow kSets[] = {{u"8U", 277}, {u"10U", 341}, {u"11U", 373}, {u"0N", 14}};
    bool first = true;
    // Five groups times four symbol sets give up to 20 records, each with a portrait and a
    // landscape name such as Courier12-8UP and Courier12-8UL.
    for (const Group& g : kGroups) {
        for (const SymbolSetRow& set : kSets) {
            DefaultFont f;
            f.portrait = std::u16string(g.stem) + u"-" + set.text + u"P";
            f.landscape = std::u16string(g.stem) + u"-" + set.text + u"L";
            f.cellHeight = g.cellHeight;
            f.width = g.width;
            f.symbolSet = set.packed;
            f.pointSize = g.pointSize;
            f.weight = g.weight;
            f.family = g.family;
            f.abbreviation[0] = g.abbreviation[0];
            f.abbreviation[1] = g.abbreviation[1];
            f.familyAlias = g.alias;
            font_record* r = DefineDefaultFont(doc, f);
            // Courier12 in set 8U has both forms in one record, so it fills both slots. The flag
            // is cleared even when that font was refused: no later font steps in.
            if (first) {
                MakeDefault(doc, kPortraitSlot, r);
                MakeDefault(doc, kLandscapeSlot, r);
                first = false;
            }
        }
    }
}

void DefinePostScriptDefaultFonts(OrvexDoc_struct& doc)
{
    struct Row {
        const char16_t* name;
        uint16_t cellHeight;
        uint16_t ascent;
        uint8_t style;
        uint32_t weight;
    };
    constexpr Row kRows[] = {
        {u"Courier", 962, 805, 0, kNormalWeight},
        {u"Courier-Oblique", 962, 805, 3, kNormalWeight},
        {u"Courier-Bold", 1007, 801, 0, kBoldWeight},
        {u"Courier-BoldOblique", 1007, 801, 3, kBoldWeight},
    };
    for (const Row& row : kRows) {
        DefaultFont f;
        f.portrait = row.name;
        f.cellHeight = row.cellHeight;
        f.ascent = row.ascent;
        f.width = 600;
        f.style = row.style;
        f.weight = row.weight;
        f.scaled = true;
        MakeDefault(doc, kPortraitSlot, DefineDefaultFont(doc, f));
    }
}

void ChooseFirstWithForm(OrvexDoc_struct& doc, int index)
{
    const int slot = CodeOfVariantIndex(index);
    // The earliest definition with the form wins, and the slot is left alone when no font has it.
    for (const auto& r : doc.Fonts.definitions) {
        if (!r->Has(kFontLogo) && r->HasVariant(index)) {
            MakeDefault(doc, slot, r.get());
            return;
        }
    }
}

}  // namespace

void ChooseDefaultFonts(OrvexDoc_struct& doc)
{
    doc.Fonts.defaultRecords = {};
    for (const int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait})
        ChooseFirstWithForm(doc, index);
}

void ChooseInvertedDefaultFonts(OrvexDoc_struct& doc)
{
    // The slots are not cleared first, so the portrait and landscape defaults chosen before stay.
    ChooseFirstWithForm(doc, VariantInverseLandscape);
    ChooseFirstWithForm(doc, VariantInversePortrait);
}

void DefineDefaultPrinterFonts(OrvexDoc_struct& doc)
{
    const int type = doc.ResourceNames.set.settings->printerType;
    // Types 15 to 17 must be tested before the wider range above 9: 16 gives Courier, 12
    // PostScript. Of the rest, 4 gets both Titan pairs, 6 only the Titan10 pair.
    if (type >= 15 && type <= 17) {
        DefineCourierDefaultFonts(doc);
    } else if (type > 9) {
        DefinePostScriptDefaultFonts(doc);
    } else {
        DefineTitanDefaultFonts(doc, false);
        if ((type >= 2 && type <= 5) || (type >= 7 && type <= 9))
            DefineTitanDefaultFonts(doc, true);
    }
    // The built-in fonts have only portrait and landscape forms, so an inverted default can come
    // only from a font the set had before.
    ChooseInvertedDefaultFonts(doc);
}

void ChooseFirstDefaultFont(OrvexDoc_struct& doc)
{
    // With the table cleared, the slots other than portrait stay null.
    doc.Fonts.defaultRecords = {};
    for (const auto& r : doc.Fonts.definitions) {
        if (!r->Has(kFontLogo)) {
            MakeDefault(doc, kPortraitSlot, r.get());
            return;
        }
    }
}

void ChooseDefaultPrinterFonts(OrvexDoc_struct& doc)
{
    const ResourceSetState& set = doc.ResourceNames.set;
    const ResourceSetHeader& s = *set.settings;
    // A generic-font set is recognised before the printer type is looked at, and then nothing
    // built in is defined.
    if (set.fontSetKind == 2 || (s.options & ResourceSetHeader::kGenericFonts))
        ChooseFirstDefaultFont(doc);
    else if (IsExtendedOutputLanguage(s.printerType, s.languageCode))
        ChooseDefaultFonts(doc);
    else
        DefineDefaultPrinterFonts(doc);
    ResetFontStatement(doc);
}
