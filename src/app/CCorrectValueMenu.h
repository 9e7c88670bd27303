#pragma once

// "Correction": a setting read from a design file lies outside its range;
// the user may type a correct value (message text and "New Value").

#include "platform/ui/CDialog.h"

class CCorrectValueMenu : public CDialog {
public:
    static constexpr UINT IDD = 859;
    static constexpr UINT kMessageId = 3119;
    static constexpr UINT kValueId = 3120;

    explicit CCorrectValueMenu(CWnd* parent = nullptr);

    CString m_message;
    CString m_value;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
