#pragma once

// "Action to be taken is listed below": a sorted list of the caller's items,
// each text shown once.

#include "platform/ui/CDialog.h"

class CShowListOfItems : public CDialog {
public:
    static constexpr UINT IDD = 401;
    static constexpr UINT kListId = 1385;
    static constexpr UINT kHeaderId = 1386;

    explicit CShowListOfItems(CWnd* parent = nullptr);

    CString m_Header;
    const CStringArray* m_Items = nullptr;  // the caller's, not owned

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
