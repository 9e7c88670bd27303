/*
 * Takes a name out of the font records together with the form that carries it. A form's dictionary
 * entry goes first, provided it belongs to this record and is not in use by another form, and then
 * the form itself is reset. The logo search stops at the first record that had the name and drops
 * that record when no form is left, while the family search runs through the records to the end.
 */
#include "resources/LogoNames.h"

#include <array>

#include "model/FontRecords.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/Dictionary_record.h"
#include "model/NameDictionary.h"

namespace {

// Variant indices in the order the family lists are searched.
constexpr std::array<int, 4> kLogoNamesFamilyOrder{1, 0, 3, 2};

bool RemoveLogoNameAt(OrvexDoc_struct& doc, font_record& record, int index, std::u16string_view name)
{
    if (!record.HasVariant(index) || VariantName(record.variants[static_cast<size_t>(index)]) != name)
        return false;
    const Dictionary_record* entry = record.variants[static_cast<size_t>(index)].nameRecord;
    if (entry != nullptr && entry->resource == &record && !IsNameOfEarlierForm(record, index)
        && !IsVariantNameShared(record, doc, entry))
        RemoveDictionaryName(doc, *entry);
    // Form 2, for example, clears bit 2, value 4.
    record.flags &= ~(1u << index);
    record.variants[static_cast<size_t>(index)] = font_variant{};
    return true;
}

}  // namespace

bool RemoveLogoName(OrvexDoc_struct& doc, font_record& record, std::u16string_view name)
{
    for (int index = 0; index < 4; ++index)
        if (RemoveLogoNameAt(doc, record, index, name))
            return true;
    return false;
}

bool RemoveLogoNameFromChain(OrvexDoc_struct& doc, std::u16string_view name)
{
    auto& definitions = doc.Fonts.definitions;
    for (auto it = definitions.begin(); it != definitions.end(); ++it) {
        font_record& record = **it;
        if (!record.Has(kFontLogo) || !RemoveLogoName(doc, record, name))
            continue;
        // The font slots and default records hold plain pointers to the record, so they are
        // cleared before the erase takes it away.
        if ((record.flags & kFontVariantFlags) == 0) {
            for (font_record*& slot : doc.FontTable.fontSlots)
                if (slot == &record)
                    slot = nullptr;
            for (font_record*& def : doc.Fonts.defaultRecords)
                if (def == &record)
                    def = nullptr;
            definitions.erase(it);
        }
        // The erase has made `it` invalid, so the loop must not go on from here.
        return true;
    }
    return false;
}

bool RemoveLogoNameFromFamilies(OrvexDoc_struct& doc, std::u16string_view name)
{
    for (const auto& owned : doc.Fonts.definitions) {
        font_record& record = *owned;
        if (record.family == nullptr || record.Has(kFontLogo))
            continue;
        for (int index : kLogoNamesFamilyOrder)
            RemoveLogoNameAt(doc, record, index, name);
    }
    return false;
}
