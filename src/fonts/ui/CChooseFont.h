#pragma once

// "Choose A Defined Font": one of the fonts the document already defines,
// for the condition and data dialogs. The caller applies the chosen name.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CChooseFont : public CDialog {
public:
    static constexpr UINT IDD = 919;
    static constexpr UINT kFontCombo = 3523;

    explicit CChooseFont(CWnd* parent = nullptr);

    OrvexDoc_struct* m_Document = nullptr;
    CString m_FontName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
};
