#pragma once

// The main frame's run variables, sorted by name (UTF-16 code units), which
// override the rows' own computation of their values.

#include <optional>
#include <string_view>
#include <vector>

#include "data/varEntry.h"
#include "platform/text/CString.h"

struct dataTable;

class RunVariables {
public:
    // The index of the entry of this name, or none. A system-variable row
    // never has one.
    std::optional<int> FindRunVariable(const dataTable& row) const;
    std::optional<int> FindRunVariableByName(std::u16string_view name) const;
    // Inserted at its sorted place, before an equal name; returns its index.
    int InsertRunVariable(const varEntry& entry);
    void RemoveRunVariable(std::u16string_view name);
    // Replaces the value of the entry of this name, or adds one.
    void Store(std::u16string_view name, std::u16string_view value, int record);

    CString ValueAt(int index) const;
    const varEntry& At(int index) const { return entries_[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }

private:
    size_t LowerBound(std::u16string_view name) const;
    std::vector<varEntry> entries_;
};
