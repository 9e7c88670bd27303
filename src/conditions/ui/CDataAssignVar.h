#pragma once

// "Set Variable To A Value": the variable a set-variable line sets, the
// value it gives (with the value for the current record under "Actual:"),
// and an optional conditional bookmark. The caller builds the node from
// the members after IDOK and creates a variable that does not exist yet.

#include <memory>

#include "colours/ui/CMYKPopupColorWell.h"
#include "platform/ui/CColorWell.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDravikDoc;
class Workspace;

class CDataAssignVar : public CDialog {
public:
    static constexpr UINT IDD = 30093;
    static constexpr UINT kNameBox = 3007;
    static constexpr UINT kValueBox = 3008;
    static constexpr UINT kEditFormula = 3127;
    static constexpr UINT kActualEdit = 1580;
    static constexpr UINT kDefineBookmark = 3387;
    static constexpr UINT kBookmarkGroup = 3766;
    static constexpr UINT kFieldLabel = 3767;
    static constexpr UINT kFieldList = 2881;
    static constexpr UINT kColorLabel = 3768;
    static constexpr UINT kColorButton = 2963;
    static constexpr UINT kStyleLabel = 3769;
    static constexpr UINT kStyleList = 2964;
    static constexpr UINT kNameTimer = 20;
    static constexpr UINT kValueTimer = 19;
    static constexpr UINT kTypingDelay = 300;  // ms
    // The colour well's message with the chosen colour.
    static constexpr UINT kColorChosenMessage = 0x0400 + 101;

    explicit CDataAssignVar(CWnd* parent = nullptr);

    CDravikDoc* document = nullptr;
    Workspace* workspace = nullptr;
    CString variableName;
    CString valueText;
    int defineBookmark = 0;
    CString bookmarkField;
    uint32_t bookmarkColor = 0;
    int bookmarkStyle = 0;
    // The colour button's CMYK well; null when the plain well is used.
    const CMYKPopupColorWell* ColourWell() const { return colourWell_.get(); }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    void OnSelectName();
    void OnTypeName();
    void OnLeaveName();
    void OnSelectValue();
    void OnTypeValue();
    void OnLeaveValue();
    void OnEditFormula();
    void OnDefineBookmark();
    void OnSelectBookmarkField();
    void OnSelectStyle();
    void OnColorButton();
    LRESULT OnColorChosen(WPARAM, LPARAM color);
    void ShowBookmarkControls();
    void UpdateFormulaButton();
    void UpdateOkButton();
    void UpdateActualValue();
    void ReadPending();

    bool initialised_ = false;
    bool namePending_ = false;
    bool valuePending_ = false;
    // The colour button's CMYK well, when "CMYK Color Selector" is on.
    std::unique_ptr<CMYKPopupColorWell> colourWell_;
    // The button shows the bookmark colour.
    CColorWell colourButton_;
};
