#pragma once

// The Import Data wizard's delimiter page: the field delimiter, proposed
// from the sample, and the field names of a file without a title record.

#include "platform/text/CString.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/MessageMap.h"

class CDataInputPropSheet;

class CDataImportDelim : public CPropertyPage {
public:
    static constexpr UINT IDD = 700;
    // The radio buttons in choice order; 6 is "&Other".
    static constexpr UINT kChoiceRadios[7] = {2261, 2263, 2264, 2265, 2266, 2267, 2268};
    static constexpr UINT kOtherEdit = 2262;
    static constexpr UINT kFieldNamesButton = 3199;
    static constexpr UINT kFieldNamesNote = 3200;

    explicit CDataImportDelim(CDataInputPropSheet& sheet);

    int m_choice = 3;
    CString m_otherText;
    bool m_analysed = false;
    bool m_namesDefined = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnSetActive() override;
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void AnalyseOnce();
    void OnChoice(UINT id);
    void OnLeaveOther();
    void OnFieldNames();

    CDataInputPropSheet& sheet_;
};
