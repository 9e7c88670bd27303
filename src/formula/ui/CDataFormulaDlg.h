#pragma once

// "Formula Editor": a formula composed with a keypad, the form's fields and
// variables and the built-in functions, its value for the current record
// shown as it is written, and "Validate Formula" to list what evaluating it
// reported. The opener sets the document, the workspace and the formula,
// and reads the formula after IDOK.

#include <optional>

#include "formula/ui/FormulaEditText.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class Workspace;

class CDataFormulaDlg : public CDialog {
public:
    static constexpr UINT IDD = 740;
    static constexpr UINT kParenthesesKey = 2714;
    static constexpr UINT kUndoKey = 2713;
    static constexpr UINT kDecimalKey = 2705;
    static constexpr UINT kPlusKey = 2707;
    static constexpr UINT kMinusKey = 2708;
    static constexpr UINT kTimesKey = 2709;
    static constexpr UINT kDivideKey = 2710;
    static constexpr UINT kFirstDigitKey = 2695;  // "1" to "9"
    static constexpr UINT kZeroKey = 2704;
    static constexpr UINT kFieldList = 2711;
    static constexpr UINT kFunctionList = 2712;
    static constexpr UINT kFunctionHelp = 1245;
    static constexpr UINT kValidate = 1460;
    static constexpr UINT kFormulaEdit = 2706;
    static constexpr UINT kResultEdit = 1459;
    static constexpr UINT kConstantsLabel = 3185;
    static constexpr UINT kConstantsList = 3186;

    explicit CDataFormulaDlg(CWnd* parent = nullptr);

    CDravikDoc* m_document = nullptr;
    Workspace* m_workspace = nullptr;
    CString m_formula;
    CString m_fieldName;
    int m_functionIndex = -1;
    CString m_result;
    int m_tableCount = 0;

    int DoModal() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillFieldList();
    void RefreshResult();
    void ShowFormula();
    void EnableOperators(bool plusMinus, bool timesDivide);
    void OnFormulaFocus();
    void OnFormulaLeave();
    void OnDigit(UINT id);
    void OnDecimal();
    void OnPlusMinus(UINT id);
    void OnTimesDivide(UINT id);
    void OnParentheses();
    void OnUndo();
    void OnChooseField();
    void OnChooseFunction();
    void OnValidate();
    void OnFunctionHelp();
    // SSIZE's font: none without fonts, the one font, else the user's
    // choice (empty after Cancel).
    std::optional<CString> ChooseSsizeFont();

    FormulaEditCaret caret_;
    bool operatorLast_ = false;
};
