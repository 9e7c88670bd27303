#pragma once

// "Message": one message, centred, with OK; the output run's final results.

#include "platform/ui/CDialog.h"

class CMessageBox : public CDialog {
public:
    static constexpr UINT IDD = 1060;
    static constexpr UINT kMessageId = 4010;

    explicit CMessageBox(CWnd* parent = nullptr);

    CString m_Title;
    CString m_Message;

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
