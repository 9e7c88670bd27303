#pragma once

// "Goto Data Record": the number of the record to go to, counted from 1,
// beside the record count. The opener fills the members and reads the
// record text after IDOK.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDataGoto : public CDialog {
public:
    static constexpr UINT IDD = 834;
    static constexpr UINT kRecordEdit = 3032;
    static constexpr UINT kRecordSpin = 3033;
    static constexpr UINT kCountEdit = 3034;

    explicit CDataGoto(CWnd* parent = nullptr);

    CString m_recordText = u"1";
    CString m_countText = u"1";
    // The largest number the record text may hold while the clamp is on.
    uint32_t m_highestRecord = 0;
    bool m_clamp = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChangeRecord();
    void OnSpinRecord(NMHDR& header, LRESULT& result);
    // Off while the dialog rewrites the record text itself.
    bool editing_ = false;
};
