/*
 * Drives a dialog in which a tree of If, And If, Or If and Else conditions leads to actions. Tree
 * items carry a pointer to their condition_fields node; a derived class makes the nodes, loads and
 * stores them and edits the actions. The commands that add conditions run CDataAddCond, write its
 * result into a node, insert an item and end in UpdateCommands, which sets the buttons from the
 * selection. Labels are more than display: they are searched for "If" and "Else" and evaluated
 * after a data merge. Joined conditions stand as siblings below their condition, with the action
 * under the last.
 */
#include "conditions/ui/CRuleTreeDlg.h"

#include <algorithm>
#include <functional>

#include "conditions/ui/CDataAddCond.h"
#include "conditions/ui/CDataCondVarDlg.h"
#include "conditions/ui/ConditionTreeItems.h"
#include "core/ConditionOperators.h"
#include "core/TextQuoting.h"
#include "data/DocumentRecord.h"
#include "data/MergeDataFields.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

constexpr size_t kRuleTreeContentsCapacity = 512;
// Bounds the climb in TopLevelOf; an item nested deeper than this yields an ancestor below the top
// level.
constexpr int kRuleTreeTopSearchDepth = 64;
constexpr uint32_t kRuleTreeExpandOption = 1u << 17;  // option word 3

bool RuleTreeStartsWith(const CString& text, std::u16string_view head) { return text.compare(0, head.size(), head) == 0; }

bool RuleTreeContains(const CString& text, std::u16string_view part) { return text.find(part) != CString::npos; }

}  // namespace

CString RuleConditionLabel(const condition_fields& node, bool following)
{
    // An event of an AND or OR (page overflow, end of job or set) has no
    // first operand either and reads as the final Else.
    if (node.operand1[0] == 0)
        return u"Else";
    const ConditionHead head{node.Operand1(), node.OperatorText(), node.Operand2(), node.condition_flags};
    return FormatConditionLine(following, head).text;
}

CRuleTreeDlg::CRuleTreeDlg(const platform::DialogTemplate& dialogTemplate, CWnd* parent)
    : CDialog(dialogTemplate, parent)
{
}

const MessageMap& CRuleTreeDlg::ClassMessageMap()
{
    using Self = CRuleTreeDlg;
    // The action button kActionButton is left out; a derived class adds its own handler for it.
    static const MessageMap map = MessageMapOf<Self>(CDialog::ClassMessageMap())
                                      .Command(kAddButton, &Self::OnAddCondition)
                                      .Command(kNestedButton, &Self::OnNestedCondition)
                                      .Command(kAndButton, &Self::OnAndCondition)
                                      .Command(kOrButton, &Self::OnOrCondition)
                                      .Command(kEditButton, &Self::OnEditFormatting)
                                      .Command(kMoveUpButton, &Self::OnMoveUp)
                                      .Command(kMoveDownButton, &Self::OnMoveDown)
                                      .Notify(kTree, TVN_SELCHANGED, &Self::OnTreeSelChanged)
                                      .Notify(kTree, TVN_KEYDOWN, &Self::OnTreeKeyDown)
                                      .Notify(kTree, NM_DBLCLK, &Self::OnTreeDblClk);
    return map;
}

CTreeCtrl& CRuleTreeDlg::Tree() const { return *GetDlgItemAs<CTreeCtrl>(kTree); }

condition_fields* CRuleTreeDlg::Node(HTREEITEM item) const
{
    // Item data holds the bare pointer, so a node has to outlive each item that refers to it;
    // CloseStoring keeps that order.
    return item ? reinterpret_cast<condition_fields*>(Tree().GetItemData(item)) : nullptr;
}

bool CRuleTreeDlg::IsAction(HTREEITEM item) const
{
    const condition_fields* node = Node(item);
    return node && node->node_type != kNodeCondition;
}

int CRuleTreeDlg::IconOf(const condition_fields& node)
{
    if (node.condition_flags & kCondAndIf)
        return kIconAndIf;
    if (node.condition_flags & kCondOrIf)
        return kIconOrIf;
    return kIconCondition;
}

HTREEITEM CRuleTreeDlg::InsertNodeItem(const CString& label, int icon, condition_fields* node, HTREEITEM parent,
                                       HTREEITEM after)
{
    const HTREEITEM item = Tree().InsertItem(label, icon, icon, parent ? parent : TVI_ROOT, after);
    Tree().SetItemData(item, ItemDataOf(node));
    return item;
}

void CRuleTreeDlg::ReportMemory() const { ReportOutOfMemoryId(MemoryLabelId()); }

bool CRuleTreeDlg::Known(const CString& name) const
{
    // Index 0 is a valid field, hence the comparison with zero included. Without a document no
    // name is known.
    return document && !name.empty() && document->FindDataFieldIndex(name) >= 0;
}

bool CRuleTreeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Add stays enabled, as it is the one tree command that works on an empty tree; the rest wait
    // for a selection.
    for (const UINT id : {kActionButton, kNestedButton, kEditButton, kAndButton, kOrButton, kMoveUpButton,
                          kMoveDownButton})
        GetDlgItem(id)->EnableWindow(false);
    LoadRuleObject();
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (ws && (ws->m_Preferences.OptionWords[3] & kRuleTreeExpandOption)) {
        const std::function<void(HTREEITEM)> expand = [&](HTREEITEM item) {
            for (; item; item = Tree().GetNextSiblingItem(item)) {
                if (Tree().ItemHasChildren(item))
                    Tree().Expand(item, TVE_EXPAND);
                expand(Tree().GetChildItem(item));
            }
        };
        expand(Tree().GetRootItem());
    }
    if (openAddFirst) {
        // OnAddCondition leaves the new condition selected, and that is where the action command
        // then puts its action. Cancelling the condition skips the action.
        OnAddCondition();
        if (!addCancelled)
            RunActionCommand();
    }
    return true;
}

// ---- the single-condition dialog

bool CRuleTreeDlg::RunConditionDialog(CDataAddCond& dialog)
{
    dialog.document = document;
    dialog.workspace = workspace;
    dialog.offerSearchAreas = document && PlacesFieldsByColumn(document->DataState) ? 1 : 0;
    return dialog.DoModal() == IDOK;
}

void CRuleTreeDlg::TakeConditionResults(condition_fields& node, const CDataAddCond& dialog, uint32_t joinBits) const
{
    // Builds the node's flags from the join bits up. The result takes one of three forms: Else
    // with three empty strings, an event with the operator alone, or a full comparison. The first
    // two have an empty first operand, which RuleConditionLabel reads as Else.
    uint32_t flags = joinBits;
    if (dialog.negate)
        flags |= kCondNot;
    if (dialog.finalElse) {
        node.SetCondition(u"", u"", u"", flags);
        return;
    }
    // Events are taken for joined conditions alone, and in dialogs that store them. Elsewhere the
    // result falls through to the comparison below.
    if (joinBits && StoresEvents() && dialog.eventKind != CDataAddCond::kComparison) {
        const char16_t* const events[] = {u"OV", u"End Job", u"End Set"};
        // The event kind is the index, so a kind other than kComparison has to be 0, 1 or 2: kind
        // 1 stores "End Job".
        node.SetCondition(u"", events[dialog.eventKind], u"", flags);
        return;
    }
    // valueKind is two bits: 1 sets text, 2 sets logical, and 3 sets both. OnEditFormatting turns
    // the flags back into the same number.
    if (dialog.valueKind & 1)
        flags |= kCondCompareText;
    if (dialog.valueKind & 2)
        flags |= kCondCompareLogical;
    if (dialog.ignoreCase)
        flags |= kCondIgnoreCase;
    if (Known(dialog.operandName))
        flags |= kCondOperand1Field;
    if (Known(dialog.valueText))
        flags |= kCondOperand2Field;
    node.SetCondition(dialog.operandName, dialog.operatorText, dialog.valueText, flags);
}

CString CRuleTreeDlg::NestedLabel(const CDataAddCond& dialog) const
{
    // OnNestedCondition places the condition first in its level, so a comparison's label starts
    // with If and never with Else If.
    if (dialog.finalElse)
        return u"Else";
    const CString value = dialog.ignoreCase ? platform::Format(u"[%s]", dialog.valueText) : dialog.valueText;
    return platform::Format(u"%s %s %s %s", dialog.negate ? u"If Not" : u"If",
                            QuoteTextIfNeeded(dialog.operandName, Known(dialog.operandName), true), dialog.operatorText,
                            QuoteTextIfNeeded(value, Known(dialog.valueText), true));
}

CString CRuleTreeDlg::EditedLabel(const CDataAddCond& dialog, HTREEITEM item) const
{
    if (dialog.finalElse)
        return u"Else";
    // The old label tells an And If or Or If from a plain condition, so this has to run before the
    // item gets its new text. A plain condition takes its prefix from its place: the second of a
    // level with negate becomes "Else If Not".
    const CString old = Tree().GetItemText(item);
    CString prefix = Tree().GetPrevSiblingItem(item) ? u"Else If" : u"If";
    if (RuleTreeStartsWith(old, u"And If"))
        prefix = u"And If";
    else if (RuleTreeStartsWith(old, u"Or If"))
        prefix = u"Or If";
    if (dialog.negate)
        prefix += u" Not";
    const bool nameKnown = Known(dialog.operandName);
    const bool valueKnown = Known(dialog.valueText);
    const CString name = nameKnown ? platform::Format(u"$$%s.", dialog.operandName) : dialog.operandName;
    // A known field is written between "$$" and a dot, and the brackets for ignored case go
    // outside: City becomes [$$City.].
    CString value = valueKnown ? platform::Format(u"$$%s.", dialog.valueText) : dialog.valueText;
    if (dialog.ignoreCase)
        value = platform::Format(u"[%s]", value);
    return platform::Format(u"%s %s %s %s", prefix, QuoteTextIfNeeded(name, nameKnown, true), dialog.operatorText,
                            QuoteTextIfNeeded(value, valueKnown, true));
}

// ---- commands

void CRuleTreeDlg::SortLevel(HTREEITEM parent)
{
    SortTreeLevel(Tree(), parent, [this](HTREEITEM a, HTREEITEM b) {
        const condition_fields* na = Node(a);
        const condition_fields* nb = Node(b);
        return na && nb && CompareLevelItems(*na, *nb) < 0;
    });
}

HTREEITEM CRuleTreeDlg::CopyItemSubtree(HTREEITEM item, HTREEITEM parent, HTREEITEM after)
{
    return CopyTreeItemSubtree(Tree(), item, parent, after);
}

HTREEITEM CRuleTreeDlg::TopLevelOf(HTREEITEM item) const
{
    for (int depth = 0; item && Tree().GetParentItem(item) && depth < kRuleTreeTopSearchDepth; ++depth)
        item = Tree().GetParentItem(item);
    return item;
}

void CRuleTreeDlg::OnAddCondition()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    // The new condition joins the selection's level, right after it; with nothing selected it goes
    // to the end of the top level.
    HTREEITEM parent = selected ? tree.GetParentItem(selected) : 0;
    HTREEITEM after = selected ? selected : TVI_LAST;
    const auto scan = [&](HTREEITEM first, bool& condition, bool& finalElse) {
        // Both are reset, since a second scan may follow the first.
        condition = finalElse = false;
        for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
            const CString label = tree.GetItemText(item);
            // "If" is tested first because "Else If" holds both words; a label with "Else" alone
            // is the final Else.
            if (RuleTreeContains(label, u"If"))
                condition = true;
            else if (RuleTreeContains(label, u"Else"))
                finalElse = true;
        }
    };
    bool condition = false;
    bool finalElse = false;
    scan(parent ? tree.GetChildItem(parent) : tree.GetRootItem(), condition, finalElse);
    if (selected && !condition && !finalElse) {
        // Only actions in this level: the new condition goes to the top level.
        const HTREEITEM top = TopLevelOf(selected);
        scan(top, condition, finalElse);
        parent = 0;
        after = top;
    }
    CDataAddCond dialog(kConditionTemplate, this);
    // An Else needs a condition before it in the level and may occur there once.
    dialog.allowFinalElse = condition && !finalElse ? 1 : 0;
    if (!RunConditionDialog(dialog)) {
        addCancelled = 1;
        return;
    }
    addCancelled = 0;
    condition_fields* node = nullptr;
    try {
        node = NewNode();
    } catch (const std::bad_alloc&) {
        ReportMemory();
        return;
    }
    node->node_type = kNodeCondition;
    TakeConditionResults(*node, dialog, 0);
    const CString label = dialog.finalElse ? CString(u"Else") : RuleConditionLabel(*node, selected != 0);
    InsertNodeItem(label, kIconCondition, node, parent, after);
    // Sorting decides the final place through the derived class's CompareLevelItems; the position
    // given at insertion is just the start.
    SortLevel(parent ? parent : TVI_ROOT);
    if (selected)
        tree.Expand(selected, TVE_EXPAND);
    for (HTREEITEM item = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); item;
         item = tree.GetNextSiblingItem(item)) {
        // The item is found by its node pointer, so this does not depend on the handle surviving
        // the sort.
        if (Node(item) == node)
            tree.SelectItem(item);
    }
    treeModified = 1;
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

void CRuleTreeDlg::OnNestedCondition()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    bool condition = false;
    bool finalElse = false;
    for (HTREEITEM child = tree.GetChildItem(selected); child; child = tree.GetNextSiblingItem(child)) {
        const CString label = tree.GetItemText(child);
        if (RuleTreeContains(label, u"If"))
            condition = true;
        else if (RuleTreeContains(label, u"Else"))
            finalElse = true;
    }
    CDataAddCond dialog(kConditionTemplate, this);
    dialog.allowFinalElse = condition && !finalElse ? 1 : 0;
    if (!RunConditionDialog(dialog))
        return;
    condition_fields* node = nullptr;
    try {
        node = NewNode();
    } catch (const std::bad_alloc&) {
        ReportMemory();
        return;
    }
    node->node_type = kNodeCondition;
    TakeConditionResults(*node, dialog, 0);
    // The handles are gathered before the insertion, because the new item becomes the first child
    // and must not be moved under itself.
    std::vector<HTREEITEM> former;
    for (HTREEITEM child = tree.GetChildItem(selected); child; child = tree.GetNextSiblingItem(child))
        former.push_back(child);
    const HTREEITEM item = InsertNodeItem(NestedLabel(dialog), kIconCondition, node, selected, TVI_FIRST);
    for (const HTREEITEM child : former) {
        // Former children move below the new condition in their old order: If A with x and y
        // becomes If A, then If B below it, then x and y below that.
        CopyItemSubtree(child, item, TVI_LAST);
        tree.DeleteItem(child);
    }
    tree.Expand(item, TVE_EXPAND);
    tree.SelectItem(item);
    treeModified = 1;
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

void CRuleTreeDlg::AddJoinedCondition(uint32_t join)
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    CDataAddCond dialog(kConditionTemplate, this);
    dialog.captionId = join == kCondAndIf ? 25001 : 25002;
    if (!RunConditionDialog(dialog))
        return;
    condition_fields* node = nullptr;
    try {
        node = NewNode();
    } catch (const std::bad_alloc&) {
        ReportMemory();
        return;
    }
    node->node_type = kNodeCondition;
    TakeConditionResults(*node, dialog, join);
    const condition_fields* selectedNode = Node(selected);
    const bool selectedJoined = selectedNode && selectedNode->HasAndOr();
    // A joined condition gets the new one as its next sibling; a plain condition gets it as a
    // child. So the And If and Or If items of one condition form a single level below it.
    const HTREEITEM parent = selectedJoined ? tree.GetParentItem(selected) : selected;
    HTREEITEM after = selectedJoined ? selected : TVI_FIRST;
    const HTREEITEM parentFirst = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
    if (IsAction(parentFirst))
        after = TVI_LAST;
    // Read before the insertion, which may put a new first child under the selection.
    const HTREEITEM firstChild = tree.GetChildItem(selected);
    const bool moveAction = IsAction(firstChild);
    const HTREEITEM item = InsertNodeItem(RuleConditionLabel(*node, false), join == kCondAndIf ? kIconAndIf : kIconOrIf,
                                          node, parent, after);
    if (moveAction) {
        // The action moves on to the newest condition of the chain: If A with a text, joined by
        // And B, becomes If A, And B below it and the text below B. Adding And C after B carries
        // the text to C.
        CopyItemSubtree(firstChild, item, TVI_FIRST);
        tree.DeleteItem(firstChild);
    }
    tree.SelectItem(item);
    if (!(join == kCondAndIf && !StoresEvents()))
        tree.Expand(item, TVE_EXPAND);
    treeModified = 1;
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

void CRuleTreeDlg::OnEditFormatting()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    condition_fields* node = Node(selected);
    if (!node)
        return;
    if (!node->IsCondition()) {
        EditAction();
        return;
    }
    const uint32_t f = node->condition_flags;
    CDataAddCond dialog(kConditionTemplate, this);
    dialog.captionId = (f & kCondAndIf) ? 25004 : (f & kCondOrIf) ? 25005 : 25003;
    if (node->operand1[0] == 0) {
        dialog.finalElse = 1;
        dialog.allowFinalElse = 1;
    } else {
        dialog.operandName = node->Operand1();
        dialog.operatorText = node->OperatorText();
        dialog.valueText = node->Operand2();
        dialog.valueKind = ((f & kCondCompareText) ? 1 : 0) + ((f & kCondCompareLogical) ? 2 : 0);
        dialog.ignoreCase = (f & kCondIgnoreCase) ? 1 : 0;
        dialog.negate = (f & kCondNot) ? 1 : 0;
        dialog.allowFinalElse = EditAllowsFinalElse(selected) ? 1 : 0;
    }
    if (!RunConditionDialog(dialog))
        return;
    // The join bits are passed in again, as the flags are built anew and an And If would turn into
    // a plain condition without them.
    TakeConditionResults(*node, dialog, f & (kCondAndIf | kCondOrIf));
    const CString label = EditedLabel(dialog, selected);
    const bool changed = label != tree.GetItemText(selected);
    tree.SetItemText(selected, label);
    tree.SelectItem(selected);
    justEdited = 1;
    // The selection does not move here, so no change notice refreshes the contents line; it is
    // done by hand.
    ShowSelectedContents(tree.GetSelectedItem());
    AfterConditionEdit(selected, changed);
    InvalidateRect(nullptr, true);
}

// ---- delete

void CRuleTreeDlg::DeleteSelectedItem()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM selected = tree.GetSelectedItem();
    if (!selected)
        return;
    if (MessageBox(platform::LoadString(15043), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const HTREEITEM parent = tree.GetParentItem(selected);
    const HTREEITEM levelFirst = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
    const condition_fields* node = Node(selected);
    if (!node || !node->IsCondition()) {
        tree.DeleteItem(selected);
        if (parent) {
            tree.SelectItem(parent);
            tree.Expand(parent, TVE_EXPAND);
        }
    } else if (!node->HasAndOr()) {
        // Relabelling comes before the deletion, since it needs the item and its place. Its result
        // tells whether a joined child has taken over as "If".
        const bool promoted = RelabelLevel(tree, levelFirst, selected);
        DeletePlainCondition(selected, promoted);
    } else {
        RelabelLevel(tree, levelFirst, selected);
        DeleteJoinedCondition(selected);
    }
    if (tree.GetCount() == 0) {
        for (const UINT id : {kNestedButton, kOrButton, kEditButton, kAndButton, kActionButton})
            GetDlgItem(id)->EnableWindow(false);
    }
    treeModified = 1;
    InvalidateRect(nullptr, true);
}

void CRuleTreeDlg::DeletePlainCondition(HTREEITEM item, bool promoted)
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM parent = tree.GetParentItem(item);
    const HTREEITEM previous = tree.GetPrevSiblingItem(item);
    const bool first = !previous;
    if (promoted) {
        // The And If / Or If child relabelled "If" stands alone in the
        // deleted condition's place, holding its remaining children.
        HTREEITEM promotedChild = 0;
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
            const condition_fields* n = Node(child);
            if (n && n->IsCondition() && n->HasAndOr()) {
                promotedChild = child;
                break;
            }
        }
        if (promotedChild) {
            condition_fields* n = Node(promotedChild);
            n->condition_flags &= ~(kCondAndIf | kCondOrIf);
            const HTREEITEM holder = previous ? previous : 0;
            const HTREEITEM alone = InsertNodeItem(tree.GetItemText(promotedChild), kIconCondition, n, holder, TVI_FIRST);
            for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child)) {
                if (child != promotedChild)
                    CopyItemSubtree(child, alone, TVI_LAST);
            }
        }
    } else if (first) {
        // Without their If, the Else If and Else items behind it have nothing to follow on from,
        // so they go too. Handles are gathered first, because a deleted item can no longer lead to
        // its next sibling.
        std::vector<HTREEITEM> after;
        for (HTREEITEM next = tree.GetNextSiblingItem(item); next; next = tree.GetNextSiblingItem(next))
            after.push_back(next);
        for (const HTREEITEM next : after)
            tree.DeleteItem(next);
    }
    tree.DeleteItem(item);
    if (first && parent) {
        tree.SelectItem(parent);
        tree.Expand(parent, TVE_EXPAND);
    }
}

void CRuleTreeDlg::DeleteJoinedCondition(HTREEITEM item)
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM parent = tree.GetParentItem(item);
    const HTREEITEM previous = tree.GetPrevSiblingItem(item);
    const HTREEITEM next = tree.GetNextSiblingItem(item);
    const condition_fields* nextNode = Node(next);
    const bool elseNext = nextNode && nextNode->IsCondition() && nextNode->operand1[0] == 0;
    const HTREEITEM firstChild = tree.GetChildItem(item);
    if (firstChild) {
        // The action is kept where a neighbour can take it: it passes to the previous condition of
        // the chain, or to the parent when the item stood alone. Deleting C from If A, And B, And
        // C hands C's text to B; deleting a lone And B hands it to A.
        if (previous)
            CopyItemSubtree(firstChild, previous, TVI_LAST);
        else if (!next)
            CopyItemSubtree(firstChild, parent ? parent : TVI_ROOT, TVI_LAST);
        else if (elseNext)
            tree.DeleteItem(next);
    } else if (elseNext) {
        tree.DeleteItem(next);
    }
    tree.DeleteItem(item);
    const HTREEITEM select = previous ? previous : parent;
    if (select) {
        tree.SelectItem(select);
        tree.Expand(select, TVE_EXPAND);
    }
}

// ---- move

void CRuleTreeDlg::MoveTopLevelItem(int step)
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM top = TopLevelOf(tree.GetSelectedItem());
    const condition_fields* node = Node(top);
    if (!top || !node || (node->IsCondition() && tree.GetItemText(top) == u"Else"))
        return;
    HTREEITEM after = 0;
    if (step < 0) {
        const HTREEITEM previous = tree.GetPrevSiblingItem(top);
        if (!previous)
            return;
        const HTREEITEM before = tree.GetPrevSiblingItem(previous);
        // To pass the previous item, the copy goes after the one before it: in A, B, C, moving C
        // up inserts after A and gives A, C, B.
        after = before ? before : TVI_FIRST;
    } else {
        const HTREEITEM next = tree.GetNextSiblingItem(top);
        if (!next)
            return;
        const CString label = tree.GetItemText(next);
        // A final Else must stay last, so nothing moves past it.
        if (RuleTreeStartsWith(label, u"Else") && !RuleTreeContains(label, u"If"))
            return;
        after = next;
    }
    const HTREEITEM copy = CopyItemSubtree(top, TVI_ROOT, after);
    tree.SetItemImage(copy, kIconCondition, kIconCondition);
    tree.DeleteItem(top);
    tree.SelectItem(copy);
    treeModified = 1;
    // The move can change which condition comes first, so the whole level is relabelled.
    RelabelLevel(tree, tree.GetRootItem());
    UpdateCommands();
    InvalidateRect(nullptr, true);
}

// ---- selection

void CRuleTreeDlg::ShowSelectedContents(HTREEITEM item)
{
    const CString label = item ? Tree().GetItemText(item) : CString();
    const condition_fields* node = Node(item);
    Workspace* ws = workspace ? workspace : GetWorkspace();
    if (!document || !ws) {
        SetDlgItemText(kContentsEdit, label);
        CheckDlgButton(kEvaluatesCheck, BST_UNCHECKED);
        return;
    }
    // The label is merged with the document's data and then evaluated as text, so a change in how
    // labels are written also changes what is evaluated here.
    DocumentRecord record(*document, *ws);
    const CString merged = MergeDataFieldsIntoText(record.Fields(), label, kRuleTreeContentsCapacity, false, nullptr);
    SetDlgItemText(kContentsEdit, merged);
    const bool holds = node && node->IsCondition() && record.Conditions().EvaluateConditionText(merged);
    CheckDlgButton(kEvaluatesCheck, holds ? BST_CHECKED : BST_UNCHECKED);
}

void CRuleTreeDlg::UpdateCommands()
{
    CTreeCtrl& tree = Tree();
    const HTREEITEM s = tree.GetSelectedItem();
    if (!s) {
        GetDlgItem(kAddButton)->EnableWindow(true);
        for (const UINT id : {kNestedButton, kAndButton, kOrButton, kActionButton, kEditButton, kMoveUpButton,
                              kMoveDownButton})
            GetDlgItem(id)->EnableWindow(false);
        ShowSelectedContents(0);
        AfterSelectionChange(0);
        // justEdited lasts for one pass and is cleared on both ways out.
        justEdited = 0;
        return;
    }
    const condition_fields* d = Node(s);
    const bool isCondition = d && d->IsCondition();
    // Where the top-level item holding the selection stands.
    const HTREEITEM top = TopLevelOf(s);
    int k = 0;
    int index = -1;
    int lastCondition = -1;
    bool endsInElse = false;
    for (HTREEITEM i = tree.GetRootItem(); i; i = tree.GetNextSiblingItem(i)) {
        ++index;
        if (i == top)
            k = index;
        const condition_fields* n = Node(i);
        if (n && n->IsCondition())
            lastCondition = index;
        // Set anew on each turn, so the value that remains is that of the last top-level item.
        endsInElse = !tree.GetNextSiblingItem(i) && tree.GetItemText(i) == u"Else";
    }
    const bool topIsElse = endsInElse && k == lastCondition;
    // With If A, Else If B, Else the indexes are 0, 1, 2 and lastCondition is 2. A can move down,
    // B can move up but not past the Else, and the Else cannot move. A selected action turns both
    // buttons off.
    GetDlgItem(kMoveUpButton)->EnableWindow(isCondition && k >= 1 && !topIsElse);
    GetDlgItem(kMoveDownButton)->EnableWindow(isCondition && k < lastCondition && !(endsInElse && k + 1 == lastCondition));
    ShowSelectedContents(s);

    int icon = 0;
    int selectedIcon = 0;
    tree.GetItemImage(s, icon, selectedIcon);
    GetDlgItem(kEditButton)->EnableWindow(true);
    if (icon == kIconAction || !isCondition) {
        EnableForAction(s);
    } else if (icon == kIconCondition) {
        bool add = true;
        // An And If earlier in the level turns Add off, unless an edit has just been made.
        for (HTREEITEM i = tree.GetPrevSiblingItem(s); i && !justEdited; i = tree.GetPrevSiblingItem(i)) {
            const condition_fields* n = Node(i);
            if (n && (n->condition_flags & kCondAndIf)) {
                add = false;
                break;
            }
        }
        bool nestedOn = true;
        bool andOr = true;
        if (tree.GetItemText(s) == u"Else") {
            add = true;
            nestedOn = andOr = false;
        }
        GetDlgItem(kAddButton)->EnableWindow(add);
        GetDlgItem(kNestedButton)->EnableWindow(nestedOn);
        GetDlgItem(kAndButton)->EnableWindow(andOr);
        GetDlgItem(kOrButton)->EnableWindow(andOr);
        GetDlgItem(kActionButton)->EnableWindow(!tree.ItemHasChildren(s));
    } else {
        bool action = true;
        bool add = true;
        // The walk covers the selection and the items after it up to an Else. If one of them has
        // children, the chain already has its action and no second one is offered.
        for (HTREEITEM i = s; i; i = tree.GetNextSiblingItem(i)) {
            const bool isElse = i != s && tree.GetItemText(i) == u"Else";
            if (isElse) {
                if (!justEdited)
                    add = false;
                break;
            }
            if (tree.ItemHasChildren(i))
                action = false;
        }
        GetDlgItem(kAddButton)->EnableWindow(add);
        GetDlgItem(kNestedButton)->EnableWindow(false);
        GetDlgItem(kAndButton)->EnableWindow(true);
        GetDlgItem(kOrButton)->EnableWindow(true);
        GetDlgItem(kActionButton)->EnableWindow(action);
    }
    // Comes after the states above, so a derived class can override them.
    AfterSelectionChange(s);
    justEdited = 0;
}

void CRuleTreeDlg::OnTreeSelChanged(NMHDR&, LRESULT& result)
{
    UpdateCommands();
    result = 0;
}

void CRuleTreeDlg::OnTreeKeyDown(NMHDR& header, LRESULT& result)
{
    const auto& key = static_cast<const NMTVKEYDOWN&>(header);
    if (key.wVKey == VK_DELETE) {
        DeleteSelectedItem();
        // Some deletions select no other item, so the buttons are refreshed here.
        UpdateCommands();
    } else if ((key.wVKey == VK_UP || key.wVKey == VK_DOWN) && (GetKeyState(VK_CONTROL) & 0x8000)) {
        // Reached with Ctrl held, which is the high bit of GetKeyState; plain arrows are left to
        // the tree.
        MoveTopLevelItem(key.wVKey == VK_UP ? -1 : +1);
    }
    result = 0;
}

void CRuleTreeDlg::OnTreeDblClk(NMHDR&, LRESULT& result)
{
    result = 0;
    OnEditFormatting();
}

// ---- action placement

HTREEITEM CRuleTreeDlg::ActionTarget() const
{
    HTREEITEM item = Tree().GetSelectedItem();
    // Goes down by first children until it meets an action or a condition without children: from
    // If A over And B with a text it returns the text.
    while (item) {
        const condition_fields* node = Node(item);
        if (!node || !node->IsCondition() || !Tree().ItemHasChildren(item))
            break;
        item = Tree().GetChildItem(item);
    }
    return item;
}

HTREEITEM CRuleTreeDlg::ActionHolder(HTREEITEM condition) const
{
    const condition_fields* node = Node(condition);
    if (!node || !node->HasAndOr())
        return condition;
    HTREEITEM holder = condition;
    // Walks to the last condition of the chain, stopping at an Else: from B in And B, Or C, Else
    // the holder is C. This keeps the action under the last joined condition, as
    // AddJoinedCondition does.
    for (HTREEITEM next = Tree().GetNextSiblingItem(holder); next; next = Tree().GetNextSiblingItem(next)) {
        const condition_fields* n = Node(next);
        if (!n || n->operand1[0] == 0)
            break;
        holder = next;
    }
    return holder;
}

void CRuleTreeDlg::InsertNewAction(HTREEITEM condition, condition_fields* node, const CString& label)
{
    const HTREEITEM holder = ActionHolder(condition);
    InsertNodeItem(label, kIconAction, node, holder, TVI_LAST);
    Tree().Expand(holder, TVE_EXPAND);
    Tree().SelectItem(Tree().GetChildItem(holder));
}

// ---- completeness and storing

bool CRuleTreeDlg::HasRuleAction(HTREEITEM item) const
{
    const CTreeCtrl& tree = Tree();
    const condition_fields* node = Node(item);
    if (!node)
        return false;
    if (!node->IsCondition())
        return true;
    const HTREEITEM first = tree.GetChildItem(item);
    // A childless And If or Or If passes, as the action is expected under a later one; a childless
    // plain condition leads nowhere.
    if (!first)
        return node->HasAndOr();
    HTREEITEM last = first;
    for (HTREEITEM child = first; child; child = tree.GetNextSiblingItem(child)) {
        if (IsAction(child))
            return true;
        last = child;
    }
    // With no action directly below, the last child decides: If A over And B and And C is settled
    // by C.
    return HasRuleAction(last);
}

bool CRuleTreeDlg::JoinedItemExcused(HTREEITEM item) const
{
    const condition_fields* node = Node(item);
    if (!node || !node->IsCondition() || !node->HasAndOr())
        return false;
    const HTREEITEM next = Tree().GetNextSiblingItem(item);
    if (!next)
        return true;
    const condition_fields* nextNode = Node(next);
    // A joined condition with children but no action is excused when a condition with an action
    // follows; an Else does not count.
    return nextNode && !ReadsAsEmptyOperand1(*nextNode) && HasRuleAction(next);
}

bool CRuleTreeDlg::IsRuleListComplete() const
{
    // The top level is walked alone, as HasRuleAction goes down by itself. An empty tree counts as
    // complete.
    for (HTREEITEM item = Tree().GetRootItem(); item; item = Tree().GetNextSiblingItem(item)) {
        if (!HasRuleAction(item) && !JoinedItemExcused(item))
            return false;
    }
    return true;
}

bool CRuleTreeDlg::KeptOnStore(HTREEITEM item) const
{
    const condition_fields* node = Node(item);
    if (!node)
        return false;
    if (!HasRuleAction(item) && !JoinedItemExcused(item))
        return false;
    // An Else hangs on the item before it, so it is dropped when that item has no action.
    if (ReadsAsEmptyOperand1(*node)) {
        const HTREEITEM previous = Tree().GetPrevSiblingItem(item);
        if (previous && !HasRuleAction(previous))
            return false;
    }
    return true;
}

void CRuleTreeDlg::CloseStoring(int result)
{
    // The order matters: storing comes while the tree is still filled, and the items point to the
    // nodes, so the tree is emptied before nodes_ is cleared. OK and Cancel both pass through here
    // and differ in the result code.
    StoreRuleObject();
    Tree().DeleteAllItems();
    nodes_.clear();
    EndDialog(result);
}

void CRuleTreeDlg::OnOK()
{
    // The question comes up just for an incomplete tree; a true answer closes the dialog.
    if (IsRuleListComplete() || AskStayToCorrect(*this))
        CloseStoring(IDOK);
}

void CRuleTreeDlg::OnCancel()
{
    bool close;
    // A complete tree asks only if treeModified is set; an incomplete one asks the same question
    // as OK, whether modified or not.
    if (IsRuleListComplete())
        close = !treeModified ||
                MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    else
        close = AskStayToCorrect(*this);
    if (close)
        CloseStoring(IDCANCEL);
}
