/*
 * Keeps the run's variables in one vector ordered by name, so a lookup is a binary search and an
 * index is a place in that order. Insertions take their place from the same search, and any
 * insertion or removal can make an index handed out earlier stale.
 */
#include "data/RunVariables.h"

#include <algorithm>

#include "model/dataTable.h"
#include "platform/text/Utf.h"

namespace {

std::u16string_view EntryName(const varEntry& e)
{
    return {e.name, std::char_traits<char16_t>::length(e.name)};
}

void CopyInto(char16_t* field, size_t capacity, std::u16string_view text)
{
    // One unit is held back for the terminator: with a capacity of 8, a text of 10 units is cut to
    // 7. Filling the rest clears what a longer earlier value left.
    const size_t n = std::min(text.size(), capacity - 1);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + capacity, u'\0');
}

}  // namespace

size_t RunVariables::LowerBound(std::u16string_view name) const
{
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                     [](const varEntry& e, std::u16string_view n) { return EntryName(e) < n; });
    return static_cast<size_t>(it - entries_.begin());
}

std::optional<int> RunVariables::FindRunVariable(const dataTable& row) const
{
    if (row.flags & kRowSystemVariable)
        return std::nullopt;
    return FindRunVariableByName(platform::Utf8ToUtf16(RowName(row)));
}

std::optional<int> RunVariables::FindRunVariableByName(std::u16string_view name) const
{
    const size_t i = LowerBound(name);
    // The search also gives a place for a missing name: with A and C stored, B yields 1, where C
    // stands, so the name must be compared.
    if (i < entries_.size() && EntryName(entries_[i]) == name)
        return static_cast<int>(i);
    return std::nullopt;
}

int RunVariables::InsertRunVariable(const varEntry& entry)
{
    const size_t i = LowerBound(EntryName(entry));
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(i), entry);
    return static_cast<int>(i);
}

void RunVariables::RemoveRunVariable(std::u16string_view name)
{
    if (const auto i = FindRunVariableByName(name))
        entries_.erase(entries_.begin() + *i);
}

void RunVariables::Store(std::u16string_view name, std::u16string_view value, int record)
{
    if (const auto i = FindRunVariableByName(name)) {
        varEntry& e = entries_[static_cast<size_t>(*i)];
        // The name stays as it was, so the order holds without moving the entry.
        CopyInto(e.value, std::size(e.value), value);
        e.record = record;
        return;
    }
    varEntry e;
    CopyInto(e.name, std::size(e.name), name);
    CopyInto(e.value, std::size(e.value), value);
    e.record = record;
    InsertRunVariable(e);
}

CString RunVariables::ValueAt(int index) const
{
    const varEntry& e = At(index);
    return CString(e.value, std::char_traits<char16_t>::length(e.value));
}
