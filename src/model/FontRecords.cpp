/*
 * Reads and edits font records, each holding up to four orientation variants whose presence is
 * told by flag bits and whose names are dictionary entries that records can share. Where one
 * variant must speak for the record, a fixed walk order with portrait first decides. Removal is
 * the delicate part: names are compared by pointer to find other users, plain pointers to the
 * record are cleared, names the record owns are dropped from the dictionary, and the record itself
 * goes last.
 */
#include "model/FontRecords.h"

#include <algorithm>
#include <new>

#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "model/NameDictionary.h"
#include "model/SharedFontRecords.h"
#include "model/alias_family_record.h"

namespace {

constexpr int kFontRecordWalkOrder[4] = {VariantPortrait, VariantLandscape, VariantInversePortrait, VariantInverseLandscape};

bool UsesName(const font_record& r, const Dictionary_record* name)
{
    for (int i = 0; i < 4; ++i)
        if (r.HasVariant(i) && r.variants[i].nameRecord == name)
            return true;
    return false;
}

}  // namespace

std::u16string_view VariantName(const font_variant& variant)
{
    return variant.nameRecord ? variant.nameRecord->Name() : std::u16string_view{};
}

bool VariantHasName(const font_variant& variant, std::u16string_view name)
{
    if (variant.nameRecord && variant.nameRecord->Name() == name)
        return true;
    for (const Dictionary_record* alias : variant.aliases)
        if (alias && alias->Name() == name)
            return true;
    return false;
}

CString GetFontVariantName(const font_record* record, int* code)
{
    // Code 4 is set first and stays when there is no record or no variant; real codes run from 0
    // to 3.
    if (code)
        *code = 4;
    if (record == nullptr)
        return {};
    for (int index : kFontRecordWalkOrder) {
        if (record->HasVariant(index)) {
            if (code)
                *code = CodeOfVariantIndex(index);
            return CString(VariantName(record->variants[index]));
        }
    }
    return {};
}

CString GetVariantNameByCode(const font_record& record, int code)
{
    if (code < 0 || code > 3)
        return {};
    const int index = VariantIndexOfCode(code);
    return record.HasVariant(index) ? CString(VariantName(record.variants[index])) : CString{};
}

int GetFontCellHeight(const font_record& record)
{
    if (record.pointSize != 0)
        return record.pointSize;
    // A dot at 300 dpi is 0.24 point, so 24 turns dots into hundredths of a point like pointSize:
    // 50 dots give 1200, or 12 points.
    return static_cast<uint16_t>(ToDots300(record.cellHeight, record.resolution)) * 24;
}

int MapFontKindCode(int kind)
{
    switch (kind) {
    case 6: return 1;
    case 7: return 5;
    case 8: return 3;
    case 9:
    case 16: return 4;
    case 10: return 2;
    default: return 0;
    }
}

bool FontHasNoLowerCase(const font_record& record)
{
    if (record.Has(kFontPrinterTemplate) || record.Has(kFontFixedPitch) || record.widths.empty())
        return false;
    // A table that ends before z counts as lacking lower case even if it defines some of the
    // letters.
    if (record.lastCode < u'z')
        return true;
    for (int c = 'a'; c <= 'z'; ++c) {
        // widths begins at firstCode: with firstCode 32, the letter a (97) is entry 65. A width of
        // 0 means undefined.
        const int i = c - record.firstCode;
        if (i >= 0 && i < static_cast<int>(record.widths.size()) && record.widths[static_cast<size_t>(i)] != 0)
            return false;
    }
    return true;
}

int CountDefinedChars(const font_record& record)
{
    if (record.Has(kFontFixedPitch)) {
        // Ranges 0 to 0 and 0 to 255 are treated as no real range and count as 256. With
        // kFontFixedRange set, 32 to 126 gives 95.
        const bool realRange = !(record.firstCode == 0 && record.lastCode == 0)
            && !(record.firstCode == 0 && record.lastCode == 255);
        if (record.Has(kFontFixedRange) && realRange)
            return record.lastCode - record.firstCode + 1;
        return 256;
    }
    int count = 0;
    for (uint16_t w : record.widths)
        count += w != 0 ? 1 : 0;
    return count;
}

bool IsOmrFont(const font_record& record, const OrvexDoc_struct& doc)
{
    if (doc.Fonts.printerFamily == 2)
        return record.HasVariant(VariantPortrait) && VariantName(record.variants[VariantPortrait]) == u"OMR";
    constexpr std::u16string_view kNames[4] = {u"OMRP", u"OMRL", u"OMRI", u"OMRJ"};
    // Only the first variant present is judged. kNames is indexed by variant, so its order must
    // follow the Variant constants.
    for (int index : kFontRecordWalkOrder)
        if (record.HasVariant(index))
            return VariantName(record.variants[index]) == kNames[index];
    return false;
}

bool HasPrinterResidentVariant(const font_record& record)
{
    for (int index : {VariantLandscape, VariantPortrait, VariantInverseLandscape, VariantInversePortrait}) {
        const font_variant& v = record.variants[index];
        if (record.HasVariant(index) && v.nameRecord && (v.nameRecord->flags & Dictionary_record::kPrinterResident))
            return true;
    }
    return false;
}

std::unique_ptr<font_record> AllocateFontRecord(OrvexDoc_struct& doc)
{
    std::unique_ptr<font_record> record(new (std::nothrow) font_record);
    if (!record)
        ReportFatal(doc, 12000, 24, static_cast<int>(sizeof(font_record)));
    return record;
}

// Looks through both record lists and the alias families, leaving out the record itself. Aliases
// held by variants are not looked at.
bool IsVariantNameShared(const font_record& record, const OrvexDoc_struct& doc, const Dictionary_record* name)
{
    for (const auto& other : doc.Fonts.instantiated)
        if (other.get() != &record && UsesName(*other, name))
            return true;
    for (const auto& other : doc.Fonts.definitions)
        if (other.get() != &record && UsesName(*other, name))
            return true;
    for (const auto& family : doc.Fonts.aliasFamilies)
        if (std::find(family->members.begin(), family->members.end(), name) != family->members.end())
            return true;
    return false;
}

// Keeps a name used by two forms from being removed twice. Null names also compare equal, so the
// caller tests for null first.
bool IsNameOfEarlierForm(const font_record& record, int index)
{
    const Dictionary_record* name = record.variants[static_cast<size_t>(index)].nameRecord;
    for (int i = 0; i < index; ++i)
        if (record.variants[static_cast<size_t>(i)].nameRecord == name)
            return true;
    return false;
}

void UnlinkFontRecord(OrvexDoc_struct& doc, const font_record* record)
{
    auto& list = doc.Fonts.instantiated;
    const auto it = std::find_if(list.begin(), list.end(), [record](const auto& r) { return r.get() == record; });
    if (it == list.end())
        return;
    // Copies of the document that share the record keep its names.
    if (it->use_count() > 1)
        KeepNamesWithRecord(**it);
    // Slots and defaults hold plain pointers, so they are cleared before the list lets go of the
    // record.
    for (font_record*& slot : doc.FontTable.fontSlots)
        if (slot == record)
            slot = nullptr;
    for (font_record*& def : doc.Fonts.defaultRecords)
        if (def == record)
            def = nullptr;
    for (int i = 0; i < 4; ++i) {
        const Dictionary_record* name = record->variants[i].nameRecord;
        // A name stays in the dictionary when it belongs to another resource, or when another
        // record or family still uses it.
        if (!record->HasVariant(i) || name == nullptr || IsNameOfEarlierForm(*record, i) || name->resource != record)
            continue;
        if (!IsVariantNameShared(*record, doc, name))
            RemoveDictionaryName(doc, *name);
    }
    // This comes last because the loop above still reads the record, which may be freed here.
    list.erase(it);
}

// Removes one variant only, the first in list order with this exact name; the definition survives
// while another variant is left.
bool RemoveFontDefinitionByName(OrvexDoc_struct& doc, std::u16string_view name)
{
    auto& definitions = doc.Fonts.definitions;
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        font_record& r = **it;
        if (r.Has(kFontLogo))
            continue;
        for (int i = 0; i < 4; ++i) {
            if (!r.HasVariant(i) || VariantName(r.variants[i]) != name)
                continue;
            if (const Dictionary_record* record = r.variants[i].nameRecord)
                RemoveDictionaryName(doc, *record);
            r.flags &= ~(1u << i);
            r.variants[i] = font_variant{};
            if ((r.flags & kFontVariantFlags) == 0) {
                for (font_record*& def : doc.Fonts.defaultRecords)
                    if (def == &r)
                        def = nullptr;
                // Erasing may free r and invalidates `it`, so the defaults are cleared before it
                // and the function returns at once.
                definitions.erase(it);
            }
            return true;
        }
    }
    return false;
}
