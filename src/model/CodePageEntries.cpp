/*
 * Keeps one family entry per name in the document's sorted list: a linear search finds the entry
 * or its place, and both paths end by writing the same numbers and face name.
 */
#include "model/CodePageEntries.h"

#include <algorithm>
#include <memory>
#include <new>

#include "model/OrvexDoc_struct.h"
#include "model/font_family_table.h"

font_family_table* AddCodePageEntry(OrvexDoc_struct& doc, std::u16string_view name, int32_t number1,
                                    int32_t number2, std::u16string_view faceName)
{
    auto& entries = doc.Fonts.families;
    // The first name not below `name` is either the match or the point where inserting keeps the
    // order.
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [name](const auto& entry) { return std::u16string_view(entry->name) >= name; });
    font_family_table* entry = nullptr;
    if (at != entries.end() && (*at)->name == name) {
        entry = at->get();
    } else {
        std::unique_ptr<font_family_table> made(new (std::nothrow) font_family_table);
        if (!made)
            return nullptr;
        made->name = CString(name);
        entry = entries.insert(at, std::move(made))->get();
    }
    entry->number1 = number1;
    entry->number2 = number2;
    entry->faceName = CString(faceName);
    return entry;
}
