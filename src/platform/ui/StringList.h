#pragma once

// The entries of a combo box or list box: texts with item data, kept sorted
// without regard to case when asked, searched by prefix or whole text without
// regard to case, the search starting after a given entry and wrapping round.

#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

namespace platform {

class StringList {
public:
    struct Item {
        CString text;
        DWORD_PTR data = 0;
        bool selected = false;
        int check = 0;
    };

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsValid(int index) const { return index >= 0 && index < Count(); }
    // Appends, or inserts at its place when sorted; returns the index.
    int Add(const CString& text, bool sorted);
    // Inserts before `index` (-1: at the end); returns the index or -1.
    int Insert(int index, const CString& text);
    // Returns the number left, or -1 when the index is invalid.
    int Remove(int index);
    void Clear() { items_.clear(); }

    // Search from the entry after `start` (-1: from the first), wrapping round;
    // -1 when nothing matches.
    int FindPrefix(int start, const CString& prefix) const;
    int FindExact(int start, const CString& text) const;

    Item& operator[](int index) { return items_[static_cast<std::size_t>(index)]; }
    const Item& operator[](int index) const { return items_[static_cast<std::size_t>(index)]; }
    std::vector<Item>& Items() { return items_; }

private:
    template <class Match>
    int Find(int start, Match match) const;

    std::vector<Item> items_;
};

}  // namespace platform
