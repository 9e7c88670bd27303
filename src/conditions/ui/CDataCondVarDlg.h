#pragma once

// "Conditions": a condition tree edited as a tree of If / Else If / Else
// conditions with nested conditions, And If and Or If conditions and, at
// the leaves, set-variable lines (variable mode) or job actions (job mode).
// The tree comes in and goes out as texts of the condition notation, one
// per top-level condition.

#include <memory>
#include <vector>

#include "model/PDFAction_condition.h"
#include "model/var_condition.h"
#include "model/dataTable.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CTreeCtrl.h"
#include "platform/ui/MessageMap.h"

class CDataAddCond;
class CDravikDoc;
class CMainFrame;
class Workspace;

// Asks whether to stay and correct an incomplete tree: true unless the user
// wants to stay (the rule editors ask it too).
bool AskStayToCorrect(CWnd& owner);

class CDataCondVarDlg : public CDialog {
public:
    static constexpr UINT IDD = 2238;
    static constexpr UINT kTree = 2242;
    static constexpr UINT kAddButton = 2244;
    static constexpr UINT kNestedButton = 2243;
    static constexpr UINT kAndButton = 2674;
    static constexpr UINT kOrButton = 2673;
    static constexpr UINT kMoveUpButton = 2941;
    static constexpr UINT kMoveDownButton = 2942;
    static constexpr UINT kEditButton = 2245;
    static constexpr UINT kActionButton = 2241;
    static constexpr UINT kSetVariableButton = 2239;
    static constexpr UINT kDeleteButton = 2246;
    static constexpr UINT kContentsEdit = 1590;
    static constexpr UINT kEvaluatesCheck = 1599;

    explicit CDataCondVarDlg(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    CMainFrame* mainFrame = nullptr;
    Workspace* workspace = nullptr;  // the current record; the program's when not set
    CStringArray conditionTexts;
    int treeModified = 0;
    int addAllowed = 1;
    int openAddFirst = 0;
    int jobMode = 0;
    int allowSetVariable = 0;
    UINT conditionDialogId = 836;
    OCArray<dataTable> newVariables;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The commands, also run by tests and the tree's keys.
    void OnAddCondition();
    void OnNestedCondition();
    void OnAndCondition() { AddJoinedCondition(kJoinAnd); }
    void OnOrCondition() { AddJoinedCondition(kJoinOr); }
    void OnEditCondition();
    void OnSetVariable();
    void OnDeleteCondition();
    void OnMoveUp() { MoveTopLevelItem(-1); }
    void OnMoveDown() { MoveTopLevelItem(+1); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // True when the tree may be closed: every condition leads to an action,
    // or the user does not want to stay and correct it.
    virtual bool CanCloseConditionTree();

private:
    enum JoinKind : uint32_t { kJoinAnd = 0x10, kJoinOr = 0x20 };

    CTreeCtrl& Tree() const;
    condition_fields* Node(HTREEITEM item) const;
    var_condition* VarNode(HTREEITEM item) const;
    PDFAction_condition* JobNode(HTREEITEM item) const;
    condition_fields* NewConditionNode();
    HTREEITEM InsertNodeItem(const CString& label, int image, condition_fields* node, HTREEITEM parent,
                             HTREEITEM after);
    void LoadTexts();
    template <class NodeT>
    void AddConditionItems(const NodeT& node, const CString& label, HTREEITEM parent);
    void OnTreeSelChanged(NMHDR& header, LRESULT& result);
    void OnTreeKeyDown(NMHDR& header, LRESULT& result);
    void OnTreeDblClk(NMHDR& header, LRESULT& result);
    void UpdateButtons();
    void ShowSelectedContents(HTREEITEM item);
    bool LevelOffersFinalElse(HTREEITEM first) const;
    bool RunConditionDialog(CDataAddCond& dialog);
    void TakeConditionResults(condition_fields& node, const CDataAddCond& dialog, uint32_t joinBits) const;
    CString AddedConditionLabel(const CDataAddCond& dialog, const CString& prefix) const;
    CString JoinedConditionLabel(const CDataAddCond& dialog, uint32_t join) const;
    CString EditedConditionLabel(const CDataAddCond& dialog, HTREEITEM item) const;
    void AddJoinedCondition(uint32_t join);
    void SortLevel(HTREEITEM parent);
    HTREEITEM CopyItemSubtree(HTREEITEM item, HTREEITEM parent, HTREEITEM after);
    void MoveTopLevelItem(int step);
    void DeleteItemAndSelect(HTREEITEM item, HTREEITEM select);
    bool Known(const CString& name) const;
    bool ValueLooksLikeFormula(const CString& value) const;
    void WriteTexts();

    std::vector<std::unique_ptr<var_condition>> varNodes_;
    std::vector<std::unique_ptr<PDFAction_condition>> jobNodes_;
};
