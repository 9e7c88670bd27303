#pragma once

// "Crop Marks": whether crop marks are made, on the sheet or the virtual
// pages, how many lines run each way and, for custom marks, their length
// and offset from the edge.

#include <cstdint>

#include "platform/ui/CPropertyPage.h"

class CImportTemplatePropSheet;

class CImportTemplateCutMark : public CPropertyPage {
public:
    static constexpr UINT IDD = 30115;
    static constexpr UINT kTemplateName = 3873, kHorizontal = 3653, kVertical = 3654, kLength = 3869,
                          kOffset = 3871, kMultipleUp = 3867, kType = 3868, kDoNotCreate = 3874;

    CImportTemplateCutMark();

    CString TemplateName;
    CString HorizontalText, VerticalText, LengthText, OffsetText;
    int MultipleUp = 0;  // 0 Physical, 1 Virtual
    int Type = 0;        // 0 Standard, 1 Custom
    int DoNotCreate = 0;
    uint32_t Unit = 0;
    bool LastPage = true;
    bool Initialised = false;

    bool OnSetActive() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CImportTemplatePropSheet& Sheet() const;
    void EnableMarkControls();
    void OnDoNotCreate();
    void OnType();
    void OnMeasureChange(UINT id);
};
