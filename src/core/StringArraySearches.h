#pragma once

// Searches over string arrays by exact comparison of UTF-16 code units
// (a prefix sorts first, 'B' before 'a'). The search without case is
// FindStringInArrayNoCase (job/JobNameLists.h).

#include <string_view>

#include "platform/text/CString.h"

// Where the text belongs in the sorted array, walking from `hint`; -1 when
// the element at the hint equals it. An empty array gives the hint back.
int FindSortedInsertPosition(const CStringArray& array, std::u16string_view text, int hint);
// The index of an equal element, or -1; `lastMiddle` gets the last middle
// index probed (0 for an empty array).
int BinarySearchStringArray(const CStringArray& array, std::u16string_view text, int& lastMiddle);
// The first equal element, or -1.
int FindStringInArray(const CStringArray& array, std::u16string_view text);
