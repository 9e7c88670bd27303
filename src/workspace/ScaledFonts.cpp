// The workspace's scaled font table: sorted by name, searched by bisection.

#include <algorithm>

#include "workspace/Workspace.h"

// Returns the index of the name, or the complement of the place where it belongs: a miss that
// belongs at index 2 gives -3, and an empty table gives -1.
int Workspace::FindScaledFontSpec(std::u16string_view name) const
{
    if (m_ScaledFonts.IsEmpty())
        return -1;
    int low = 0;
    int high = m_ScaledFonts.GetSize() - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const int order = name.compare(m_ScaledFonts[middle].Name());
        if (order == 0)
            return middle;
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return ~low;
}

// A hint of 0 asks for a search here; otherwise pass the negative result of a failed search,
// because duplicates are then not checked.
int Workspace::InsertScaledFontSpec(const scaled_font_spec_record& entry, int hint)
{
    const std::u16string_view name = entry.Name();
    if (hint == 0) {
        hint = FindScaledFontSpec(name);
        if (hint >= 0)
            return hint;
    }
    const int size = m_ScaledFonts.GetSize();
    int position = std::clamp(~hint, 0, std::max(size - 1, 0));
    // The two walks correct a hint gone stale through other insertions, keeping the table sorted
    // for bisection.
    while (position < size && name.compare(m_ScaledFonts[position].Name()) > 0)
        ++position;
    while (position > 0 && name.compare(m_ScaledFonts[position - 1].Name()) < 0)
        --position;
    m_ScaledFonts.InsertAt(position, entry);
    return position;
}
