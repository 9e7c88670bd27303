#pragma once

// The first record of a list whose name equals a name when both are taken
// without blanks, tabs and commas (at most 68 characters); null when none.

#include <string_view>

#include "core/StringHelpers.h"

template <class List>
auto FindFontRecordByName(List& list, std::u16string_view name) -> decltype(&*list.begin())
{
    constexpr size_t kComparisonChars = 68;
    const CString wanted = CopyWithoutBlanksAndCommas(name, kComparisonChars);
    for (auto& record : list)
        if (CopyWithoutBlanksAndCommas(record.name, kComparisonChars) == wanted)
            return &record;
    return nullptr;
}
