#pragma once

// "Define User Name": shown when no user folder is found, with the two
// folders searched and the user name to search again with.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CDefineWindowsUserName : public CDialog {
public:
    static constexpr UINT IDD = 378;
    static constexpr UINT kFirstFolderEdit = 1092;
    static constexpr UINT kSecondFolderEdit = 1093;
    static constexpr UINT kUserNameEdit = 1094;

    explicit CDefineWindowsUserName(CWnd* parent = nullptr);

    CString m_FirstFolder;
    CString m_SecondFolder;
    CString m_UserName;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChangeUserName();
};
