#pragma once

// "Rule Based Text": the rule tree of a data box, whose actions hold the
// formatted text (runs) the box prints when their branch is reached.

#include "model/text_condition.h"
#include "conditions/ui/CRuleTreeDlg.h"

class CDataTextCond;
class CFormDataBox;

// The label of a formatting action: its runs' texts up to the first hard
// line end once a printable character was met; "%.62s..." for 63
// characters or more, " " for none.
CString TextActionLabel(const OCArray<text_data_record>* runs);

class CRuleBasedText : public CRuleTreeDlg {
public:
    static constexpr UINT IDD = 367;
    static constexpr UINT kTextFormattingButton = kActionButton;

    explicit CRuleBasedText(CWnd* parent = nullptr);

    CFormDataBox* ruleObject = nullptr;
    int startFromObjectText = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    void OnTextFormatting();

protected:
    condition_fields* NewNode() override { return KeepNode(text_condition{}); }
    void LoadRuleObject() override;
    void StoreRuleObject() override;
    void RunActionCommand() override { OnTextFormatting(); }
    void EditAction() override;
    bool EditAllowsFinalElse(HTREEITEM item) const override;
    void AfterConditionEdit(HTREEITEM item, bool labelChanged) override;
    int CompareLevelItems(const condition_fields& a, const condition_fields& b) const override;
    bool StoresEvents() const override { return true; }
    void EnableForAction(HTREEITEM item) override;
    void AfterSelectionChange(HTREEITEM item) override;
    UINT MemoryLabelId() const override { return 27500; }
    CString ActionLabel(const condition_fields& node) const override;

private:
    text_condition* TextNode(HTREEITEM item) const { return static_cast<text_condition*>(Node(item)); }
    void PresetTextDialogFont(CDataTextCond& dialog) const;
    bool RunsDifferFromBox(const OCArray<text_data_record>& runs) const;
};
