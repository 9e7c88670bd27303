/*
 * Searches and trims two parts of the document's font data: the alias-family entries, found by an
 * exact match of their attributes, and the font definitions, whose variant slots hold names. Both
 * removals first clear the pointers to what is going away, and only then erase it. An entry whose
 * form was cleared this way stays in its list, but FindFontEntry passes over it from then on.
 */
#include "resources/FontEntries.h"

#include <algorithm>

#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"
#include "model/Dictionary_record.h"
#include "model/NameDictionary.h"
#include "model/alias_family_record.h"

namespace {

// Bits 2 and 3 of the style word: entries the LOGO and GRAPHIC statements made.
constexpr uint16_t kFontEntryStatementFlags = 0xC;

}  // namespace

alias_family_record* FindFontEntry(OrvexDoc_struct& doc, std::u16string_view name, int orientation, uint16_t size,
                                   int weight, bool italic, uint16_t symbolSet)
{
    for (const auto& entry : doc.Fonts.aliasFamilies) {
        if (!entry->form || entry->form->Name() != name || (entry->styleWord & kFontEntryStatementFlags) != 0)
            continue;
        // Only the two low bits of the requested orientation count, so 5 finds the same entries as
        // 1.
        if (entry->OrientationCode() == (orientation & 3) && entry->pointSize == size && entry->Weight() == weight
            && entry->Italic() == italic && entry->symbolSet == symbolSet)
            return entry.get();
    }
    return nullptr;
}

void RemoveFontEntry(OrvexDoc_struct& doc, const alias_family_record* entry)
{
    auto& entries = doc.Fonts.aliasFamilies;
    // The match is by address, so a pointer the list does not hold changes nothing.
    const auto it = std::find_if(entries.begin(), entries.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == entries.end())
        return;
    // Members that still name the entry would lead a lookup to freed memory.
    for (Dictionary_record* member : (*it)->members)
        if (member->resource == entry)
            member->resource = nullptr;
    entries.erase(it);
}

bool RemoveNameFromFontFamilies(OrvexDoc_struct& doc, std::u16string_view name)
{
    bool removed = false;
    for (const auto& record : doc.Fonts.definitions) {
        if (record->Has(kFontLogo))
            continue;
        for (size_t slot = 0; slot < record->variants.size(); ++slot) {
            font_variant& variant = record->variants[slot];
            if (!variant.nameRecord || variant.nameRecord->Name() != name)
                continue;
            // Entries made for the old name no longer have a form.
            for (const auto& entry : doc.Fonts.aliasFamilies)
                if (entry->form == variant.nameRecord)
                    entry->form = nullptr;
            RemoveDictionaryName(doc, *variant.nameRecord);
            variant.nameRecord = nullptr;
            // Slot number and flag bit go together: emptying slot 2 clears bit 2 (mask 4) and
            // leaves the other slots' bits alone.
            record->flags &= ~(1u << slot);
            removed = true;
        }
    }
    return removed;
}
