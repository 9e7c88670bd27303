#pragma once

#include "platform/ui/CDialog.h"

// "Conflicting Orientation of New Resource": a new name for a font or logo
// whose name is taken in another orientation.
class CRenameResource : public CDialog {
public:
    static constexpr UINT IDD = 704;
    static constexpr UINT kNameId = 2414, kOrientationId = 2415;

    explicit CRenameResource(CWnd* parent = nullptr);

    CString m_Name;
    CString m_Orientation;

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
