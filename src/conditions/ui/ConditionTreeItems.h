#pragma once

// How the Conditions dialog shows a condition tree: the image and label of
// each item, the order of a level, the labels corrected after a change, the
// check that every condition leads to an action, and the texts handed back.
// Every item carries a pointer to its own node copy (without children) as
// item data; the item's children are the node's children.

#include <functional>
#include <memory>
#include <vector>
#include <string_view>

#include "model/PDFAction_condition.h"
#include "model/var_condition.h"
#include "platform/text/CString.h"
#include "platform/ui/CTreeCtrl.h"

// Images of the tree items.
enum ConditionItemImage : int {
    kImageCondition = 0,  // If, Else If, the final Else
    kImageLine = 1,       // a set-variable line or a job action
    kImageOrIf = 2,
    kImageAndIf = 3,
};

int ConditionNodeImage(const condition_fields& node);

// "%.42s..." for a label of 43 characters or more, " " for an empty one.
CString ShortenedItemLabel(std::u16string_view label);

// Labels of nodes read from text: a top-level condition by its index, a
// nested one by its index and previous sibling.
CString TopLevelConditionLabel(const condition_fields& node, int index);
CString NestedConditionLabel(const condition_fields& node, int index, const condition_fields* previous,
                             bool variableMode);
CString LoadedSetVariableLabel(const var_condition& node);
CString EditedSetVariableLabel(std::u16string_view name, std::u16string_view value);
CString JobActionLabel(const PDFAction_condition& node);

// The order of one level after Add: And If, Or If, the other conditions,
// the final Else.
int CompareConditionItems(const condition_fields& a, const condition_fields& b);

// The tree control cannot move an item: it moves as a copy of its subtree
// under `parent` (0 for the top level) after `after`, expanded where the
// original was, and the caller deletes the original.
HTREEITEM CopyTreeItemSubtree(CTreeCtrl& tree, HTREEITEM item, HTREEITEM parent, HTREEITEM after);

// Puts the items under `parent` in the order `less` gives, stably, keeping
// the selection on the item that had it.
void SortTreeLevel(CTreeCtrl& tree, HTREEITEM parent, const std::function<bool(HTREEITEM, HTREEITEM)>& less);

// Corrects the If / Else If words of a level from its first item. With a
// target (a deletion) the walk also passes the target's children; true
// when an And If or Or If child of the target was met.
bool RelabelLevel(CTreeCtrl& tree, HTREEITEM first, HTREEITEM target = 0);

// Job-condition texts joined by "|": split at the marks outside quotes.
CStringArray SplitJobConditionTexts(std::u16string_view text);

// The node an item carries, kept as its condition part.
inline DWORD_PTR ItemDataOf(condition_fields* node) { return reinterpret_cast<DWORD_PTR>(node); }
template <class Node>
Node* ItemNode(const CTreeCtrl& tree, HTREEITEM item)
{
    return item ? static_cast<Node*>(reinterpret_cast<condition_fields*>(tree.GetItemData(item))) : nullptr;
}

// A node the dialog shows: its copy without children, owned by `store`.
template <class Node>
Node* StoreItemNode(std::vector<std::unique_ptr<Node>>& store, const Node& node)
{
    auto copy = std::make_unique<Node>(node);
    copy->children.reset();
    store.push_back(std::move(copy));
    return store.back().get();
}

// Rebuilds the nodes of `parent`'s children (TVI_ROOT: the top level).
template <class Node>
void TreeToConditions(const CTreeCtrl& tree, HTREEITEM parent, OCArray<Node>& into)
{
    const HTREEITEM first = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent);
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        const Node* carried = ItemNode<Node>(tree, item);
        if (!carried)
            continue;
        Node node = *carried;
        node.children.reset();
        if (node.IsCondition() && tree.ItemHasChildren(item))
            TreeToConditions(tree, item, node.children.Create());
        into.Add(node);
    }
}

// An item or any below it is a set-variable line or a job action.
template <class Node>
bool SubtreeHasAction(const CTreeCtrl& tree, HTREEITEM item)
{
    const Node* node = ItemNode<Node>(tree, item);
    if (node && !node->IsCondition())
        return true;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
        if (SubtreeHasAction<Node>(tree, child))
            return true;
    }
    return false;
}

template <class Node>
bool EveryConditionHasAction(const CTreeCtrl& tree)
{
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) {
        if (SubtreeHasAction<Node>(tree, item))
            continue;
        const Node* node = ItemNode<Node>(tree, item);
        if (!node || !node->HasAndOr())
            return false;
        const HTREEITEM next = tree.GetNextSiblingItem(item);
        const Node* nextNode = ItemNode<Node>(tree, next);
        if (next && !(nextNode && nextNode->IsCondition() && !nextNode->IsElse() && SubtreeHasAction<Node>(tree, next)))
            return false;
    }
    return true;
}
