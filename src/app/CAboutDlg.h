#pragma once

// "About Torvanis": the product and version, the build number, the user
// folder and whether it is the public one.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 123;
    static constexpr UINT kIconPicture = 127;
    // The program's icon, which the windows draw in the picture.
    static constexpr UINT kProgramIcon = 128;
    static constexpr UINT kBuildStatic = 1076;
    static constexpr UINT kUpdateButton = 1042;
    static constexpr UINT kUserFolderEdit = 1086;
    static constexpr UINT kPublicUserCheck = 1087;

    CAboutDlg(CString userFolder, bool publicUser, CWnd* parent = nullptr);

    CString m_UserFolder;
    int m_PublicUser = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
