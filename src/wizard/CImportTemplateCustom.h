#pragma once

// "Custom/Bespoke Template": the name of a new template, typed or made
// from its sizes, checked against the listed templates; for the VoruVod
// cutter the layout may come from one of its Instaset bars.

#include "platform/ui/CPropertyPage.h"

class CImportTemplatePropSheet;

class CImportTemplateCustom : public CPropertyPage {
public:
    static constexpr UINT IDD = 1068;
    static constexpr UINT kTemplate = 4038, kType = 4040, kStatus = 4041, kManuset = 4108, kFlexMode = 1134,
                          kMiravel = 4203, kSelfNaming = 1544, kSelectFromList = 4178, kBarLabel = 1569,
                          kBars = 1568, kBarsButton = 1570, kBarNote = 1571;

    CImportTemplateCustom();

    CString TemplateText;
    CString TypeText;
    CString ManusetText = u"0";
    int FlexMode = 0;
    int Miravel = 0;
    int SelfNaming = 0;
    int SelectedBar = -1;

    bool OnSetActive() override;
    bool OnKillActive() override;
    LRESULT OnWizardBack() override;
    bool OnQueryCancel() override;

    // The self-made name again after the sizes changed.
    void RebuildSelfName();

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CImportTemplatePropSheet& Sheet() const;
    void UpdateButtons();
    void CheckName();
    void SetTemplateText(const CString& text);
    void OnTemplateChange();
    void OnSelfNaming();
    void OnMiravel();
    void OnBarChoice();
    // "Instaset Bars...": the bar lists edited, the bar list filled again.
    void OnEditBars();
    void FillBarList();

    CString savedManuset_;
    CString savedName_;
    bool handlers_ = false;
    bool leaving_ = false;
};
