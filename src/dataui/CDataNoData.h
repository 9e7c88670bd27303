#pragma once

// "No-Data Parameters": how many records a form without a data file makes.

#include "platform/ui/CDialog.h"

class CDataNoData : public CDialog {
public:
    static constexpr UINT IDD = 748;
    static constexpr UINT kRecordsEdit = 2723;
    static constexpr UINT kRecordsSpin = 2724;

    explicit CDataNoData(CWnd* parent = nullptr);

    int m_recordsToCreate = 10;
    bool m_showCancel = false;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
