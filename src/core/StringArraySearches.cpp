/*
 * Searches string arrays in three ways: a walk from a hint, a halving search and a plain scan. The
 * first two need an array sorted by code units, while the scan takes any order.
 */
#include "core/StringArraySearches.h"

#include <algorithm>

int FindSortedInsertPosition(const CStringArray& array, std::u16string_view text, int hint)
{
    const int count = static_cast<int>(array.size());
    if (count == 0)
        return hint;
    // A hint outside the array is moved to the nearest end.
    int h = std::min(std::max(hint, 0), count - 1);
    const int order = std::u16string_view(array[static_cast<size_t>(h)]).compare(text);
    if (order == 0)
        return -1;
    // Walks up to the first element not below the text: in A, C, E with hint 0, "D" gives 2. An
    // equal element met on the way gives a position, not -1.
    if (order < 0) {
        for (int i = h + 1; i < count; ++i)
            if (std::u16string_view(array[static_cast<size_t>(i)]).compare(text) >= 0)
                return i;
        return count;
    }
    for (int i = h - 1; i >= 0; --i)
        if (std::u16string_view(array[static_cast<size_t>(i)]).compare(text) <= 0)
            return i + 1;
    return 0;
}

// On a miss the text belongs directly before or after the element at lastMiddle.
int BinarySearchStringArray(const CStringArray& array, std::u16string_view text, int& lastMiddle)
{
    lastMiddle = 0;
    int lo = 0;
    int hi = static_cast<int>(array.size()) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        lastMiddle = mid;
        const int order = text.compare(array[static_cast<size_t>(mid)]);
        if (order > 0)
            lo = mid + 1;
        else if (order < 0)
            hi = mid - 1;
        else
            return mid;
    }
    return -1;
}

int FindStringInArray(const CStringArray& array, std::u16string_view text)
{
    for (size_t i = 0; i < array.size(); ++i)
        if (array[i] == text)
            return static_cast<int>(i);
    return -1;
}
