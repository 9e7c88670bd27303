#pragma once

// "Template Identify Pages": the job name, the front and back forms and
// whether the project is two-sided. The simple page (30204) also shows the
// paper and page, the up orientation, the bleed, crop marks and cut-mark,
// and ends the wizard; the other (1053) leads on with Next.

#include <cstdint>
#include <optional>

#include "job/ImportTemplateStructure.h"
#include "platform/ui/CPropertyPage.h"

class CImportTemplatePropSheet;

class CImportTemplateIdentifyBase : public CPropertyPage {
public:
    static constexpr UINT kTemplateName = 3991, kNumber = 1102, kJobName = 3994, kFront = 3653, kBack = 3654,
                          kTwoSided = 4202, kProjectExists = 1073, kFrontExists = 1071, kBackExists = 1072,
                          kUseJobName = 4034;

    explicit CImportTemplateIdentifyBase(platform::DialogTemplate dialogTemplate, bool simple);

    CString TemplateName;
    CString NumberText;
    CString JobName;
    CString FrontForm;
    CString BackForm;
    int TwoSided = 0;
    bool JobChanged = false;
    bool Changed = false;
    bool ShownThisPass = false;

    bool OnSetActive() override;
    bool OnQueryCancel() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;

    CImportTemplatePropSheet& Sheet() const;
    // Back with Finish (simple page) or Next; the way forward disabled.
    virtual void ShowWayForward(bool enabled) = 0;
    virtual void OnTwoSidedChanged() = 0;
    bool FormExists(const CString& name) const;
    void RefreshExistence();

private:
    void OnJobNameChange();
    void ValidateJobName();
    void OnUseJobName();
    void OnFrontChange() { TakeFormName(kFront, FrontForm); }
    void OnBackChange() { TakeFormName(kBack, BackForm); }
    void OnFrontLeave() { ShowTypedFormName(kFront, FrontForm); }
    void OnBackLeave() { ShowTypedFormName(kBack, BackForm); }
    void TakeFormName(UINT id, CString& name);
    void ShowTypedFormName(UINT id, CString& name);
    void OnTwoSided();

    bool simple_;
    bool jobPending_ = false;
};

// 1053: the job, forms and two-sided answer; Next leads on.
class CImportTemplatePage : public CImportTemplateIdentifyBase {
public:
    static constexpr UINT IDD = 1053;
    CImportTemplatePage();
    bool OnWizardFinish() override;

protected:
    void ShowWayForward(bool enabled) override;
    void OnTwoSidedChanged() override;
};

// 30204: the short way through the wizard.
class CImportTemplatePageSimple : public CImportTemplateIdentifyBase {
public:
    static constexpr UINT IDD = 30204;
    static constexpr UINT kPaper = 1120, kPage = 1121, kPageWidth = 1123, kPageHeight = 1122, kLandscape = 1019,
                          kPortrait = 1020, kBleed = 3857, kBleedValue = 3657, kBleedUnit = 4156, kCropMarks = 4057,
                          kShowCutMark = 4058, kLongEdgeFeed = 1181, kMiravel = 4203;

    CImportTemplatePageSimple();

    CString PaperName, PageName;
    int Orientation = 0;  // 0 Landscape, 1 Portrait
    int BleedOn = 0;
    CString BleedText = u"0.125";
    int CropMarks = 0;
    int ShowCutMark = 0;
    int LongEdgeFeed = 0;
    int Miravel = 0;
    uint32_t UnitIndex = 0;  // inches; see the bleed
    CString RowsText, ColumnsText;

    uint32_t UnitCode() const;
    bool OnSetActive() override;
    bool OnWizardFinish() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void ShowWayForward(bool enabled) override;
    void OnTwoSidedChanged() override;

private:
    std::optional<int32_t> ParsedBleed(const CString& text) const;
    void OnOrientation();
    void OnBleedToggle();
    void OnBleedKillFocus();
    void OnShowCutMark();
    void OnCropMarks();
    void AskOverlapOnce(int32_t& bleed);
    // The preview shows the page's bleed, crop marks and cut-mark.
    void UpdatePreview();
    void TurnPreview();
    void RefreshPageLabel();

    CString savedBleedText_;
    int32_t bleedRoom_ = 0;
    bool roomKnown_ = false;
    bool bleedAsked_ = false;
};
