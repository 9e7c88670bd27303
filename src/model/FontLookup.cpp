/*
 * Resolves names and numbers of the document's font table, where fonts and logos share one array
 * of record pointers. Searches by number take the variant that the position's orientation bits
 * select, so a name held only by another variant does not match; the two record searches look at
 * each variant instead. Lookups by resource name go through one shared routine and differ in which
 * record kinds they accept. A position counts from 0 and is one less than the font's number.
 */
#include "model/FontLookup.h"

#include "model/LookupResourceName.h"
#include "model/NumberedMessages.h"
#include "core/StringHelpers.h"
#include "model/FontRecords.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/Dictionary_record.h"

namespace {

const font_record* SlotRecord(const OrvexDoc_struct& doc, int number)
{
    // Numbers outside the table count as empty slots, so callers test only for null.
    if (number < 0 || number >= kFontSlotCount)
        return nullptr;
    return doc.FontTable.fontSlots[static_cast<size_t>(number)];
}

// Gives the record's number, whichever variant matched. Templates and logos are skipped, and -1
// means no match, unlike FindFontNumber's fontCount + 1.
int FindInRecords(const OrvexDoc_struct& doc, std::u16string_view name, bool withAliases)
{
    constexpr int kExact[4] = {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait};
    constexpr int kAny[4] = {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape};
    for (int n = 1; n <= doc.FontTable.fontCount; ++n) {
        const font_record* r = SlotRecord(doc, n);
        if (r == nullptr || (r->flags & (kFontPrinterTemplate | kFontLogo)) != 0)
            continue;
        for (int index : withAliases ? kAny : kExact) {
            if (!r->HasVariant(index))
                continue;
            const font_variant& v = r->variants[index];
            if (withAliases ? VariantHasName(v, name) : VariantName(v) == name)
                return n;
        }
    }
    return -1;
}

}  // namespace

Dictionary_record* SelectedFontVariant::Name() const
{
    return variant ? variant->nameRecord : nullptr;
}

// With neither orientation bit set, the choice falls back from landscape through the other
// variants. A set bit or a template names one variant and gives a null one when the record lacks
// it, with no fallback.
SelectedFontVariant SelectFontVariant(const font_record& r, const OrvexDoc_struct& doc, int position)
{
    const auto pick = [&r](int index, int code) {
        return SelectedFontVariant{r.HasVariant(index) ? &r.variants[index] : nullptr, code};
    };
    // Printer family 2 ignores the orientation bits.
    if (doc.Fonts.printerFamily == 2)
        return pick(VariantPortrait, 1);
    const FontOrientationBits bits = ReadFontOrientation(doc.FontTable, position);
    const bool isTemplate = r.Has(kFontPrinterTemplate);
    if (bits.bit0 || isTemplate) {
        if (bits.bit1 && !isTemplate)
            return pick(VariantInversePortrait, 1);
        // A template keeps to its portrait variant; bit0 changes only the code, and bit1 is
        // ignored.
        if (isTemplate)
            return pick(VariantPortrait, r.HasVariant(VariantPortrait) && bits.bit0 ? 1 : 0);
        return pick(VariantPortrait, 1);
    }
    if (bits.bit1)
        return pick(VariantInverseLandscape, 0);
    if (r.HasVariant(VariantLandscape))
        return pick(VariantLandscape, 0);
    if (r.HasVariant(VariantPortrait))
        return pick(VariantPortrait, 1);
    if (r.HasVariant(VariantInversePortrait))
        return pick(VariantInversePortrait, 3);
    if (r.HasVariant(VariantInverseLandscape))
        return pick(VariantInverseLandscape, 2);
    return {};
}

bool FontMatchesName(std::u16string_view name, const OrvexDoc_struct& doc, int position)
{
    const font_record* r = SlotRecord(doc, position + 1);
    if (r == nullptr)
        return false;
    const SelectedFontVariant selected = SelectFontVariant(*r, doc, position);
    return selected.variant != nullptr && VariantHasName(*selected.variant, name);
}

int FindFontNumber(const OrvexDoc_struct& doc, std::u16string_view name)
{
    for (int n = 1; n <= doc.FontTable.fontCount; ++n)
        if (FontMatchesName(name, doc, n - 1))
            return n;
    return doc.FontTable.fontCount + 1;
}

int FindLogoNumber(OrvexDoc_struct& doc, std::u16string_view name)
{
    const int last = doc.FontTable.lastLogoNumber;
    if (last <= kNoLogoNumber)
        return kFirstLogoNumber;
    // With 259 as the last logo, 257 to 259 are tried and a miss gives 260, the next number. Only
    // a match is marked used.
    for (int n = kFirstLogoNumber; n <= last; ++n) {
        if (FontMatchesName(name, doc, n - 1)) {
            MarkFontUsed(doc, n);
            return n;
        }
    }
    return last + 1;
}

int FindFontForRecord(const OrvexDoc_struct& doc, std::u16string_view name)
{
    return FindInRecords(doc, name, false);
}

int FindFontByAnyName(const OrvexDoc_struct& doc, std::u16string_view name)
{
    return FindInRecords(doc, name, true);
}

Dictionary_record* FindFontRecordById(const OrvexDoc_struct& doc, int number)
{
    const font_record* r = SlotRecord(doc, number);
    return r ? SelectFontVariant(*r, doc, OrientationPosition(number)).Name() : nullptr;
}

namespace {

// Shared body of the two name getters. `drawn` only changes where the record comes from: an empty
// slot then borrows slot 0's record, but the variant is still selected by the requested number.
// When false is returned the name is empty.
bool FontNameOfSlot(OrvexDoc_struct& doc, int number, FontNameOfNumber& out, bool logoRange, bool resolvePrinterName,
                    bool drawn)
{
    // Cleared, not replaced: a caller asking again reuses the name's room.
    out.name.clear();
    out.identifier = -1;
    const bool valid = logoRange ? number >= kFirstLogoNumber && number <= kLastLogoNumber
                                 : number >= 1 && number <= doc.FontTable.fontCount;
    const font_record* r = !valid ? nullptr : drawn ? SlotOrFontZero(doc.FontTable, number) : SlotRecord(doc, number);
    if (r == nullptr)
        return false;
    const SelectedFontVariant selected = SelectFontVariant(*r, doc, number - 1);
    if (selected.Name() == nullptr)
        return false;
    out.name.assign(selected.Name()->Name());
    out.identifier = selected.variant->identifier;
    if (resolvePrinterName && r->Has(kFontPrinterTemplate)) {
        // Sources are tried in order: the family's name, the base name decoded from the variant's
        // name, then the variant of code 1 in the template found under that name. If none applies,
        // the variant's own name stays.
        if (r->family != nullptr && !r->family->name.empty()) {
            out.name = r->family->name;
        } else if (const DecodedFontName decoded = DecodePrinterFontName(doc, out.name); decoded.decoded) {
            out.name = decoded.baseName;
        } else if (font_record* found = LookupPrinterFont(doc, out.name)) {
            out.name = GetVariantNameByCode(*found, 1);
        }
    }
    return !out.name.empty();
}

}  // namespace

bool GetFontNameByIndex(OrvexDoc_struct& doc, int number, FontNameOfNumber& out, bool logoRange,
                        bool resolvePrinterName)
{
    return FontNameOfSlot(doc, number, out, logoRange, resolvePrinterName, false);
}

bool GetDrawnFontName(OrvexDoc_struct& doc, int number, FontNameOfNumber& out, bool logoRange,
                      bool resolvePrinterName)
{
    return FontNameOfSlot(doc, number, out, logoRange, resolvePrinterName, true);
}

int CheckFontNumber(OrvexDoc_struct& doc, int number)
{
    if (number < 0 || number > doc.FontTable.fontCount) {
        ReportError(doc, 11013, number);
        number = 0;
    }
    const font_record* r = SlotRecord(doc, number);
    // An empty slot returns its number unmarked and unreported; a logo's number instead becomes 0,
    // and 0 is then marked.
    if (r == nullptr)
        return number;
    if (r->Has(kFontLogo)) {
        ReportError(doc, 11014, GetFontVariantName(r));
        number = 0;
    }
    MarkFontUsed(doc, number);
    return number;
}

int GetDefaultFontOrientation(const OrvexDoc_struct& doc)
{
    // The page's orientation; views keep none of their own.
    if (doc.Fonts.resourceSetDocument)
        return static_cast<int>(doc.PageSetup.flags & 1);
    return static_cast<int>(doc.PageSetup.Orientation());
}

// Logos are refused even when they carry the template flag, since both flags are tested.
font_record* LookupPrinterFont(OrvexDoc_struct& doc, std::u16string_view name)
{
    ResourceNameOrientation bits;
    font_record* r = LookupResourceName(doc, CopyWithoutBlanksAndCommas(name, 67), bits, 0, false);
    return r && r->Has(kFontPrinterTemplate) && !r->Has(kFontLogo) ? r : nullptr;
}

font_record* LookupFontRecordNotLogo(OrvexDoc_struct& doc, std::u16string_view name)
{
    ResourceNameOrientation bits;
    font_record* r = LookupResourceName(doc, CopyWithoutBlanksAndCommas(name, 67), bits, 0, false);
    return r && !r->Has(kFontLogo) ? r : nullptr;
}

bool FontRecordExists(OrvexDoc_struct& doc, std::u16string_view name)
{
    // Any record counts here, logos and templates included.
    ResourceNameOrientation bits;
    return LookupResourceName(doc, CopyWithoutBlanksAndCommas(name, 67), bits, 0, false) != nullptr;
}

int GetFontKindByName(OrvexDoc_struct& doc, std::u16string_view name, font_record** record)
{
    ResourceNameOrientation bits;
    font_record* r = LookupResourceName(doc, CopyWithoutBlanksAndCommas(name, 67), bits, 0, false);
    // The record is handed out before the kind is tested, so a caller gets it even when the result
    // is 0; null means the name was not found.
    if (record)
        *record = r;
    if (r == nullptr || !r->Has(kFontPrinterTemplate))
        return 0;
    // The order of the tests matters: a template that is both a device font and a substitute gives
    // 2.
    if (r->Has(kFontDevice))
        return 2;
    if (r->Has(kFontTrueTypeSubstitute))
        return 4;
    if (r->Has(kFontEmUnits) && r->designUnits == 0xFFFF)
        return 16;
    return 0;
}
