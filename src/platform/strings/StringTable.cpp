/*
 * Gathers rows from many source files into one hash map and answers lookups by number with copies
 * of the texts.
 */
#include "platform/strings/StringTable.h"

#include <unordered_map>

namespace platform {
namespace {

// The views do not own their characters, so contributed texts must live as long as the table.
struct Table {
    std::unordered_map<uint32_t, std::u16string_view> texts;
    std::vector<StringConflict> conflicts;
};

// Built during static initialisation by every contributing file, read after.
Table& TheTable()
{
    // A local static exists from its first use, whichever file's rows are constructed first.
    static Table table;
    return table;
}

}  // namespace

StringTableRows::StringTableRows(std::span<const StringRow> rows)
{
    Table& table = TheTable();
    for (const StringRow& row : rows) {
        const auto [it, inserted] = table.texts.emplace(row.id, row.text);
        // Repeating an id with the same text is harmless. With 7 as "Open" and later as "Close",
        // "Open" stays and the pair is recorded.
        if (!inserted && it->second != row.text)
            table.conflicts.push_back({row.id, CString(it->second), CString(row.text)});
    }
}

std::optional<CString> FindString(uint32_t id)
{
    const Table& table = TheTable();
    const auto it = table.texts.find(id);
    if (it == table.texts.end())
        return std::nullopt;
    return CString(it->second);
}

// A missing id and an empty text look the same here; FindString distinguishes them.
CString LoadString(uint32_t id) { return FindString(id).value_or(CString()); }

std::vector<StringConflict> StringTableConflicts() { return TheTable().conflicts; }

size_t StringTableSize() { return TheTable().texts.size(); }

}  // namespace platform
