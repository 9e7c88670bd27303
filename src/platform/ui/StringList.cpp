/*
 * Keeps list entries in a vector where an index is the entry's position, so inserting or removing
 * shifts the later ones. Both searches share Find and differ only in the match they pass.
 */
#include "platform/ui/StringList.h"

#include <algorithm>

#include "platform/text/StringCompare.h"

namespace platform {

int StringList::Add(const CString& text, bool sorted)
{
    if (!sorted) {
        items_.push_back({text});
        return Count() - 1;
    }
    // Needs a list already in order. Equal texts go after existing ones: "b" added to A, B, C
    // lands at index 2.
    const auto at = std::upper_bound(items_.begin(), items_.end(), text,
        [](const CString& t, const Item& item) { return CompareNoCase(t, item.text) < 0; });
    const auto index = at - items_.begin();
    items_.insert(at, Item{text});
    return static_cast<int>(index);
}

int StringList::Insert(int index, const CString& text)
{
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return -1;
    items_.insert(items_.begin() + index, Item{text});
    return index;
}

int StringList::Remove(int index)
{
    if (!IsValid(index))
        return -1;
    items_.erase(items_.begin() + index);
    // 0 means the last entry was removed, not a failure.
    return Count();
}

template <class Match>
int StringList::Find(int start, Match match) const
{
    const int count = Count();
    if (count == 0)
        return -1;
    // With 3 entries and start 1 the order is 2, 0, 1, so the start entry is tried last. Start 2
    // gives first = 3, which the modulo below wraps to 0.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        if (match(items_[static_cast<std::size_t>(i)].text))
            return i;
    }
    return -1;
}

int StringList::FindPrefix(int start, const CString& prefix) const
{
    return Find(start, [&](const CString& text) { return StartsWithNoCase(text, prefix); });
}

int StringList::FindExact(int start, const CString& text) const
{
    return Find(start, [&](const CString& t) { return CompareNoCase(t, text) == 0; });
}

}  // namespace platform
