#pragma once

// What the rule-based image and text dialogs share: the object's rule tree
// shown in a tree control (each item carrying its own node copy without
// children), the condition commands (Add, Nested, AND, OR, Edit, Delete,
// Move), the command enabling, the completeness test, and the tree loaded
// from and stored back into the object. Each dialog adds its action.

#include <memory>
#include <vector>

#include "model/ConditionNode.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/MessageMap.h"

class CDataAddCond;
class CDravikDoc;
class Workspace;

// A condition's label as the loader makes it: "Else" for an empty first
// operand, otherwise the condition line with its If / Else If / And If /
// Or If word.
CString RuleConditionLabel(const condition_fields& node, bool following);

class CRuleTreeDlg : public CDialog {
public:
    static constexpr UINT kTree = 2242;
    static constexpr UINT kAddButton = 2244;
    static constexpr UINT kNestedButton = 2243;
    static constexpr UINT kAndButton = 2674;
    static constexpr UINT kOrButton = 2673;
    static constexpr UINT kActionButton = 2239;
    static constexpr UINT kEditButton = 2245;
    static constexpr UINT kMoveUpButton = 2941;
    static constexpr UINT kMoveDownButton = 2942;
    static constexpr UINT kContentsEdit = 1590;
    static constexpr UINT kEvaluatesCheck = 1599;
    static constexpr UINT kConditionTemplate = 836;

    enum ItemIcon : int { kIconCondition = 0, kIconAction = 1, kIconOrIf = 2, kIconAndIf = 3 };

    CDravikDoc* document = nullptr;
    Workspace* workspace = nullptr;  // the current record; the program's when not set
    int openAddFirst = 0;
    int treeModified = 0;
    int justEdited = 0;
    int addCancelled = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    void OnAddCondition();
    void OnNestedCondition();
    void OnAndCondition() { AddJoinedCondition(kCondAndIf); }
    void OnOrCondition() { AddJoinedCondition(kCondOrIf); }
    void OnEditFormatting();
    void OnMoveUp() { MoveTopLevelItem(-1); }
    void OnMoveDown() { MoveTopLevelItem(+1); }
    void DeleteSelectedItem();

    bool HasRuleAction(HTREEITEM item) const;
    bool IsRuleListComplete() const;

protected:
    CRuleTreeDlg(const platform::DialogTemplate& dialogTemplate, CWnd* parent);

    // The dialog's own parts.
    virtual condition_fields* NewNode() = 0;
    virtual void LoadRuleObject() = 0;
    virtual void StoreRuleObject() = 0;
    virtual void RunActionCommand() = 0;
    virtual void EditAction() = 0;
    virtual bool EditAllowsFinalElse(HTREEITEM item) const = 0;
    // After an edited condition's label is set.
    virtual void AfterConditionEdit(HTREEITEM item, bool labelChanged) = 0;
    virtual int CompareLevelItems(const condition_fields& a, const condition_fields& b) const = 0;
    virtual bool StoresEvents() const = 0;
    // Enabling for a selected action, and what the dialog adds after the shared enabling.
    virtual void EnableForAction(HTREEITEM item) = 0;
    virtual void AfterSelectionChange(HTREEITEM item) { (void)item; }
    virtual UINT MemoryLabelId() const = 0;
    // The image dialog's actions keep their name where the condition's first operand is.
    virtual bool ReadsAsEmptyOperand1(const condition_fields& node) const { return node.operand1[0] == 0; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CTreeCtrl& Tree() const;
    condition_fields* Node(HTREEITEM item) const;
    bool IsAction(HTREEITEM item) const;
    HTREEITEM InsertNodeItem(const CString& label, int icon, condition_fields* node, HTREEITEM parent,
                             HTREEITEM after);
    void UpdateCommands();
    // The item that a new action goes under: the selected condition, or the
    // last item of its And If / Or If chain.
    HTREEITEM ActionHolder(HTREEITEM condition) const;
    // From the selection down first children while conditions have them.
    HTREEITEM ActionTarget() const;
    void InsertNewAction(HTREEITEM condition, condition_fields* node, const CString& label);
    void SortLevel(HTREEITEM parent);
    void ReportMemory() const;

    // A node copy kept for the dialog's lifetime; its children are not copied.
    template <class NodeT>
    NodeT* KeepNode(const NodeT& node)
    {
        auto copy = std::make_shared<NodeT>(node);
        copy->children.reset();
        nodes_.push_back(copy);
        return copy.get();
    }

    template <class NodeT>
    void LoadRules(const OCArray<NodeT>& top)
    {
        for (int i = 0; i < top.GetSize(); ++i)
            LoadRuleNode(top[i], i, TVI_ROOT);
    }

    template <class NodeT>
    void StoreRules(OCArray<NodeT>& top)
    {
        top.RemoveAll();
        for (HTREEITEM item = Tree().GetRootItem(); item; item = Tree().GetNextSiblingItem(item))
            TreeItemToRule(item, top);
    }

private:
    template <class NodeT>
    void LoadRuleNode(const NodeT& node, int index, HTREEITEM parent)
    {
        if (node.node_type == kNodeEmpty)
            return;
        NodeT* copy = nullptr;
        try {
            copy = KeepNode(node);
        } catch (const std::bad_alloc&) {
            ReportMemory();
            return;
        }
        const bool condition = node.IsCondition();
        const CString label = condition ? RuleConditionLabel(node, index > 0) : ActionLabel(*copy);
        const HTREEITEM item = InsertNodeItem(label, condition ? IconOf(node) : kIconAction, copy, parent, TVI_LAST);
        if (!node.children)
            return;
        for (int j = 0; j < node.children->GetSize(); ++j)
            LoadRuleNode((*node.children)[j], j, item);
    }

    template <class NodeT>
    void TreeItemToRule(HTREEITEM item, OCArray<NodeT>& into)
    {
        if (!KeptOnStore(item))
            return;
        NodeT node = *static_cast<const NodeT*>(Node(item));
        node.children.reset();
        if (Tree().ItemHasChildren(item)) {
            OCArray<NodeT>& children = node.children.Create();
            for (HTREEITEM child = Tree().GetChildItem(item); child; child = Tree().GetNextSiblingItem(child))
                TreeItemToRule(child, children);
        }
        into.Add(node);
    }

protected:
    virtual CString ActionLabel(const condition_fields& node) const = 0;

private:
    static int IconOf(const condition_fields& node);
    bool KeptOnStore(HTREEITEM item) const;
    bool JoinedItemExcused(HTREEITEM item) const;
    bool RunConditionDialog(CDataAddCond& dialog);
    bool Known(const CString& name) const;
    void TakeConditionResults(condition_fields& node, const CDataAddCond& dialog, uint32_t joinBits) const;
    CString NestedLabel(const CDataAddCond& dialog) const;
    CString EditedLabel(const CDataAddCond& dialog, HTREEITEM item) const;
    void AddJoinedCondition(uint32_t join);
    HTREEITEM CopyItemSubtree(HTREEITEM item, HTREEITEM parent, HTREEITEM after);
    void DeletePlainCondition(HTREEITEM item, bool promoted);
    void DeleteJoinedCondition(HTREEITEM item);
    void MoveTopLevelItem(int step);
    HTREEITEM TopLevelOf(HTREEITEM item) const;
    void ShowSelectedContents(HTREEITEM item);
    void OnTreeSelChanged(NMHDR& header, LRESULT& result);
    void OnTreeKeyDown(NMHDR& header, LRESULT& result);
    void OnTreeDblClk(NMHDR& header, LRESULT& result);
    void CloseStoring(int result);

    std::vector<std::shared_ptr<condition_fields>> nodes_;
};
