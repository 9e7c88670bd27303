#pragma once

// Finding an item among the top-level branches of a tree control. The
// items' data point at records whose first byte is 1 for a line entry.

#include "platform/ui/CTreeCtrl.h"

// True when `start` is the item, or the item lies under start's first child
// or under any sibling that follows start (depth first).
bool TreeSubtreeContains(const CTreeCtrl& tree, HTREEITEM item, HTREEITEM start);

struct TopLevelTreeLocation {
    int index = -1;           // the first top-level item that is or holds the item
    int lineCount = 0;        // line entries among the top-level items after the root
    bool emptyFound = false;  // one of them has a zero 16-bit value at byte 260
    bool itemIsLine = false;  // the item exists and is a line entry
};

TopLevelTreeLocation LocateTopLevelTreeItem(const CTreeCtrl& tree, HTREEITEM item);
