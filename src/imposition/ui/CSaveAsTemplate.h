#pragma once

// "Save Template": the type and name under which a project's imposition is
// kept in the template library, whether that name exists, the inch or the
// metric template files and, for a cutter project, bleed, orientation and
// the cutter's options. The caller builds and writes the template after OK
// (or Skip, which only saves the project).

#include <cstdint>

#include "job/ImportTemplateStructure.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CSaveAsTemplate : public CDialog {
public:
    static constexpr UINT IDD = 30190;
    static constexpr UINT kMessage = 1204, kType = 4042, kMetric = 4046, kTemplate = 4043, kNameExists = 4045,
                          kSend = 1199, kSendNote = 671, kShowCutMark = 1207, kBleed = 3857, kBleedValue = 3657,
                          kBleedSpin = 3702, kBleedUnit = 4156, kOrientationGroup = 1403, kLandscape = 1019,
                          kPortrait = 1020, kLandscapeCaption = 1404, kPortraitCaption = 1405, kTwoSided = 4202,
                          kSkip = 226;

    explicit CSaveAsTemplate(OrvexDoc_struct& doc, CWnd* parent = nullptr);

    // Set by the caller.
    CString TypeText = u"VoruVod";
    CString TemplateName;
    CString NumberText;
    CString DefaultName;
    int Metric = 0;
    int Send = 1;  // the caller reads "Send2" from the settings
    int ShowCutMark = 0;
    bool CutterProject = false;
    bool OfferSending = true;
    bool BleedDisabled = false;
    bool SaveButtons = false;
    bool UpdateFromCutter = false;
    bool UpdateExisting = true;
    bool PreselectType = false;
    bool TemplateModified = false;  // the document's template-modified flag
    uint32_t Type = 0;
    // The main frame's job: its template type (-1 none), grid layout, sides
    // and page in dots.
    int32_t JobTemplateType = -1;
    bool JobGridLayout = false;
    bool JobTwoSided = false;
    int32_t PageWidthDots = 0, PageHeightDots = 0;

    // Read after OK or Skip.
    int BleedOn = 0;
    CString BleedText;
    int Orientation = 0;  // 0 Landscape, 1 Portrait
    int TwoSided = 0;
    bool SkipPressed = false;
    bool NameExists = false;

    const TemplateList& Templates() const { return templates_; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool FlexMode() const;
    void FillTypeList();
    void LoadTemplates();
    void FillTemplateList();
    void CheckName();
    void OnTypeChoice();
    void OnMetric();
    void OnNameChange();
    void OnBleed();
    void OnBleedChange();
    void OnOrientation();
    void OnSkip();

    OrvexDoc_struct* doc_;
    TemplateList templates_;
    int firstUserIndex_ = -1;
    CString startingName_;
    bool skipShown_ = false;
    bool handlers_ = false;
};

// "Cards" 0 ... "PrecisionCardPro" 10; nothing for any other name.
std::optional<uint32_t> TemplateTypeFromName(std::u16string_view name);
