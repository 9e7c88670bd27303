#pragma once

// "Verify Password": asks for a password, masked unless "Show" is ticked;
// OK stays disabled while the password is empty.

#include <cstdint>

#include "platform/ui/CDialog.h"

class CAsk4Password : public CDialog {
public:
    static constexpr UINT IDD = 2048;
    static constexpr UINT kPromptId = 2049;
    static constexpr UINT kPasswordId = 2050;
    static constexpr UINT kShowId = 1616;
    static constexpr UINT kEditBoxId = 2051;
    static constexpr UINT kNewPasswordLabelId = 2052;
    static constexpr UINT kNewPasswordId = 2053;
    static constexpr UINT kNewShowId = 2054;

    // The parent is not used: the dialog has none.
    explicit CAsk4Password(CWnd* parent = nullptr);

    CString m_Prompt;
    CString m_Password;
    CString m_SecondPassword;
    int32_t m_ShowFirst = 0;
    int32_t m_ShowSecond = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnShow();
    void OnChangePassword();
};
