/*
 * Keeps restored font slots from pointing at freed records. Names are saved while the records
 * still live; once the old table is back, each filled slot whose record the document no longer
 * owns is emptied and loaded again by name. Saving therefore has to come before a compaction,
 * reviving after the table is restored.
 */
#include "view/UndoFontSlots.h"

#include <algorithm>

#include "model/DocumentFonts.h"
#include "fonts/FontInstantiation.h"
#include "model/FontLookup.h"
#include "model/doc_font_table.h"
#include "model/OrvexDoc_struct.h"

namespace {

// Compares addresses only: the record may already be freed, so it must not be dereferenced here.
bool UndoFontSlotsOwned(const OrvexDoc_struct& doc, const font_record* record)
{
    const auto holds = [record](const auto& list) {
        return std::any_of(list.begin(), list.end(), [record](const auto& owned) { return owned.get() == record; });
    };
    const auto& defaults = doc.Fonts.defaultRecords;
    return holds(doc.Fonts.instantiated) || holds(doc.Fonts.definitions)
        || std::find(defaults.begin(), defaults.end(), record) != defaults.end();
}

}  // namespace

UndoFontNames SaveUndoFontNames(OrvexDoc_struct& doc)
{
    UndoFontNames names;
    const auto keep = [&](int number, bool logo) {
        FontNameOfNumber named;
        // Empty slots and fonts without a name are left out, as there would be nothing to load
        // them by.
        if (doc.FontTable.fontSlots[static_cast<size_t>(number)] && GetFontNameByIndex(doc, number, named, logo, false)
            && !named.name.empty())
            names.emplace_back(static_cast<int16_t>(number), named.name);
    };
    for (int number = 1; number <= std::min<int>(doc.FontTable.fontCount, kMaxFonts); ++number)
        keep(number, false);
    for (int number = kFirstLogoNumber; number <= doc.FontTable.lastLogoNumber; ++number)
        keep(number, true);
    return names;
}

void ReviveUndoFontSlots(OrvexDoc_struct& doc, const UndoFontNames& names)
{
    auto& slots = doc.FontTable.fontSlots;
    for (size_t number = 0; number < slots.size(); ++number) {
        if (!slots[number] || UndoFontSlotsOwned(doc, slots[number]))
            continue;
        // The stale pointer goes first, so a slot with no saved name ends up null instead of
        // dangling.
        slots[number] = nullptr;
        const auto saved = std::find_if(names.begin(), names.end(),
                                        [number](const auto& n) { return static_cast<size_t>(n.first) == number; });
        if (saved != names.end())
            LoadFontIntoSlot(doc, saved->second, static_cast<int>(number), static_cast<int>(number) >= kFirstLogoNumber,
                             true);
    }
}
