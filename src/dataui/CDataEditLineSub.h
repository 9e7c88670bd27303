#pragma once

// "Page Options" of the line-mode parameters: the three digits of the
// page-break code with their lists, tab expansion and overprint.

#include "model/DataDefinition.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/MessageMap.h"

class CDataEditLineSub : public CPropertyPage {
public:
    static constexpr UINT IDD = 662;
    static constexpr UINT kBreakCodeEdit = 2279;
    static constexpr UINT kBreakLineCombo = 2280;
    static constexpr UINT kPortionCombo = 2281;
    static constexpr UINT kSeveralBreaksCombo = 2282;
    static constexpr UINT kOverprintCheck = 2413;
    static constexpr UINT kTabCheck = 2757;
    static constexpr UINT kTabSpacingEdit = 2758;
    static constexpr UINT kTabSpacingSpin = 2759;
    static constexpr UINT kJobGroup = 2360;
    static constexpr UINT kStartRecordEdit = 2361;
    static constexpr UINT kRecordIntervalEdit = 2362;
    static constexpr UINT kStartRecordSpin = 2367;
    static constexpr UINT kRecordIntervalSpin = 2357;
    // The sheet's own buttons, shown below each page.
    static constexpr UINT kRemoveDataButton = 290;
    static constexpr UINT kFileInfoButton = 292;

    CDataEditLineSub();

    BreakCodeDigits m_digits;
    bool m_tabProcessing = false;
    int m_tabSpacing = 0;
    bool m_overprint = false;
    // The record break type of the other page, copied on activation.
    int m_breakType = -1;
    const int* m_otherPageBreakType = nullptr;
    bool m_changed = false;
    // A job keeps its own start record and interval: the group is hidden.
    bool m_workingOnJob = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnQueryCancel() override;

private:
    void ShowDigits();
    void OnChooseList();
    void OnTypeCode();
    void OnTabProcessing();
    void OnOverprint();
    void OnRemoveData();
    void OnFileInfo();

    bool active_ = false;
    bool showing_ = false;
};

// The page's values from the definition and back: the code as three digits,
// tab processing on with a spacing above 0, a spacing of 0 when it is off.
void FillLineModePageOptions(CDataEditLineSub& page, const DataDefinition& definition);
void StoreLineModePageOptions(DataDefinition& definition, const CDataEditLineSub& page);
