#pragma once

// The table of numbered texts. Each subsystem contributes its rows from a
// source file of its own, through a StringTableRows object at namespace scope;
// the texts are looked up by number.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

namespace platform {

struct StringRow {
    uint32_t id;
    std::u16string_view text;
};

// Adds its rows to the table when constructed (static initialisation).
class StringTableRows {
public:
    explicit StringTableRows(std::span<const StringRow> rows);
};

std::optional<CString> FindString(uint32_t id);

// The text of `id`, or an empty text when the table has none.
CString LoadString(uint32_t id);

// Ids contributed twice with different texts; the first text is kept.
struct StringConflict {
    uint32_t id;
    CString kept;
    CString rejected;
};
std::vector<StringConflict> StringTableConflicts();

size_t StringTableSize();

}  // namespace platform
