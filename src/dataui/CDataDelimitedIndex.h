#pragma once

// "Assign Field Number": the parts of a delimited field listed and numbered
// from 1; the user picks the number of the part the data box is to show.
// The opener fills the name and the parts and reads m_index after IDOK.

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDataDelimitedIndex : public CDialog {
public:
    static constexpr UINT IDD = 730;
    static constexpr UINT kNameText = 3201;
    static constexpr UINT kPartList = 3202;
    static constexpr UINT kIndexEdit = 3203;
    static constexpr UINT kIndexSpin = 3204;

    explicit CDataDelimitedIndex(CWnd* parent = nullptr);

    CString m_fieldName;
    CStringArray m_parts;
    int m_index = 1;  // 1-based

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelectPart();
    void OnSpinIndex(NMHDR& header, LRESULT& result);
};
