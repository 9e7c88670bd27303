/*
 * Finds which top-level branch of a tree holds an item and, in the same pass, counts the line
 * entries among those branches. LocateTopLevelTreeItem walks the top level to its end and uses the
 * recursive TreeSubtreeContains on each branch until one matches. A null item leaves the index at
 * -1, but the counting still takes place.
 */
#include "core/TreeHelpers.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint8_t kLineEntry = 1;
constexpr size_t kEmptyMarkOffset = 260;

const uint8_t* DataOf(const CTreeCtrl& tree, HTREEITEM item)
{
    return item != 0 ? reinterpret_cast<const uint8_t*>(tree.GetItemData(item)) : nullptr;
}

bool IsLineEntry(const uint8_t* data)
{
    return data != nullptr && data[0] == kLineEntry;
}

}  // namespace

bool TreeSubtreeContains(const CTreeCtrl& tree, HTREEITEM item, HTREEITEM start)
{
    for (HTREEITEM at = start; at != 0; at = tree.GetNextSiblingItem(at)) {
        if (at == item)
            return true;
        if (const HTREEITEM child = tree.GetChildItem(at); child != 0 && TreeSubtreeContains(tree, item, child))
            return true;
    }
    return false;
}

TopLevelTreeLocation LocateTopLevelTreeItem(const CTreeCtrl& tree, HTREEITEM item)
{
    TopLevelTreeLocation found;
    found.itemIsLine = IsLineEntry(DataOf(tree, item));
    const HTREEITEM root = tree.GetRootItem();
    int index = 0;
    for (HTREEITEM at = root; at != 0; at = tree.GetNextSiblingItem(at), ++index) {
        // The search starts at the child, not at the branch itself: TreeSubtreeContains also walks
        // the siblings after its start, and would otherwise find items of later branches here.
        if (found.index < 0 && item != 0 && (at == item || TreeSubtreeContains(tree, item, tree.GetChildItem(at))))
            found.index = index;
        if (at == root)
            continue;
        const uint8_t* data = DataOf(tree, at);
        if (!IsLineEntry(data))
            continue;
        ++found.lineCount;
        int16_t mark = 0;
        std::memcpy(&mark, data + kEmptyMarkOffset, sizeof mark);
        if (mark == 0)
            found.emptyFound = true;
    }
    return found;
}
