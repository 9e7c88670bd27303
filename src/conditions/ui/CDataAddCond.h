#pragma once

// "Add Condition": one condition line of a condition tree (an operand, an
// operator, a value, "If Not:" and "Final Else Condition"), shown as a text
// line and with the current record's values merged in. The caller fills the
// inputs, runs the dialog and builds the node from the outputs after IDOK.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class Workspace;

class CDataAddCond : public CDialog {
public:
    static constexpr UINT kTemplateConditions = 836;
    static constexpr UINT kTemplateOutput = 837;  // with the page events and "CH"
    static constexpr UINT kFinalElseCheck = 2286;
    static constexpr UINT kIfRadio = 2440;
    static constexpr UINT kIfNotRadio = 3038;
    static constexpr UINT kOperandKindList = 2797;
    static constexpr UINT kOperandList = 2255;
    static constexpr UINT kEqualButton = 2273;
    static constexpr UINT kGreaterButton = 2274;
    static constexpr UINT kLessButton = 2275;
    static constexpr UINT kGreaterEqualButton = 2231;
    static constexpr UINT kLessEqualButton = 2230;
    static constexpr UINT kNotEqualButton = 2276;
    static constexpr UINT kContainsButton = 2232;
    static constexpr UINT kChangedButton = 2233;
    static constexpr UINT kValueBox = 2256;
    static constexpr UINT kRequiredNote = 3947;
    static constexpr UINT kIgnoreCaseCheck = 2284;
    static constexpr UINT kValueKindList = 2863;
    static constexpr UINT kNumbersRadio = 2289;
    static constexpr UINT kTextRadio = 2290;
    static constexpr UINT kPreviewEdit = 2272;
    static constexpr UINT kActualEdit = 2277;

    enum ValueKind { kNumbers = 0, kText = 1, kLogical = 2 };
    enum EventKind { kPageOverflow = 0, kEndOfJob = 1, kEndOfSet = 2, kComparison = 3 };
    enum OperandKind { kField = 0, kUserVariable = 1, kSystemVariable = 2, kPageEvents = 3, kSearchArea = 4 };

    explicit CDataAddCond(UINT templateId = kTemplateConditions, CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    Workspace* workspace = nullptr;  // the current record's values; the main frame's when not set
    CString operandName;
    CString operatorText = u"<Condition>";
    CString valueText;
    int negate = 0;
    int valueKind = kText;
    int ignoreCase = 0;
    int finalElse = 0;
    int eventKind = kComparison;
    int operandKind = kField;
    int allowFinalElse = 0;
    int presetFinalElse = 0;
    int offerSearchAreas = 0;
    UINT captionId = 0;
    bool modified = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The kind a user variable's values have, by its definition; none when
    // the name is no user variable or its definition does not decide.
    std::optional<int> GetVariableValueKind(std::u16string_view name) const;
    bool IsValueKindAllowed(int kind) const;
    // Either side's value for the current record is not a number.
    bool HasNonNumericOperand() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillOperandLists();
    void SelectOperandKindEntry();
    void OnSelchangeOperandKind();
    void OnSelchangeOperand();
    void OnSelchangeValue();
    void OnEditchangeValue();
    void OnSelchangeValueKind();
    void OnOperator(UINT id);
    void OnNegateIf() { SetNegate(0); }
    void OnNegateIfNot() { SetNegate(1); }
    void SetNegate(int value);
    void OnFinalElse();
    void OnIgnoreCase();
    void EnableOperatorButtons(bool on);
    void AddLogicalChoices();
    void RemoveLogicalChoices();
    void ShowValueKind();
    void UpdateOkButton();
    void UpdatePreview();
    bool OperatorChosen() const;
    bool ValueRequired() const;
    CString SideValue(const CString& side) const;
    std::optional<int> ValueKindOfRow(int index, int depth) const;

    bool initialised_ = false;
};
