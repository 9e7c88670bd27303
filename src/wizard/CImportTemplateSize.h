#pragma once

// "Page & Paper Sizes": the paper and its orientation, the design (cut)
// size and the orientations of the front and back, the bleed, the minimum
// margin and the mark switches of the template. Typed values are checked
// against the cutter's limits and the ups are fitted on the paper again
// after each change while the template is being customised.

#include <array>
#include <cstdint>
#include <optional>

#include "job/ImportTemplateStructure.h"
#include "imposition/UpsOnPaperFit.h"
#include "platform/ui/CPropertyPage.h"

class CImportTemplatePropSheet;
struct OrvexDoc_struct;

class CImportTemplateSize : public CPropertyPage {
public:
    static constexpr UINT IDD = 30111;
    static constexpr UINT kTemplateName = 3844, kPageFormat = 3847, kExpected = 1205, kExpectedLabel = 1206,
                          kPaperOrientation = 3820, kLongEdgeFeed = 1181, kPaperSize = 3821, kPaperWidth = 3655,
                          kPaperHeight = 3656, kFrontOrientation = 3812, kBackOrientation = 3856, kBackLabel = 3855,
                          kPageSize = 3813, kDesignWidth = 3653, kDesignHeight = 3654, kDesignRotated = 4080,
                          kDesignSizeWidth = 3660, kDesignSizeHeight = 3661, kDesignSizeLabel = 4087,
                          kBleed = 3857, kBleedValue = 3657, kMinimumMargin = 4205, kMinimumMarginLabel = 4204,
                          kCropMarks = 4057, kShowCutMark = 4058, kBooklet = 3999, kUnit = 3814;

    CImportTemplateSize();

    // The wizard's document: the sheet reads the page's texts through it
    // even when the page is not in the sequence.
    OrvexDoc_struct* Document = nullptr;

    CString TemplateName;
    int PageFormat = 0;  // 0 Simplex, 1 Duplex, 2 Tumble Duplex
    int PaperOrientation = 1;
    int LongEdgeFeed = 0;
    int PaperCode = 16;
    int PageCode = 16;
    CString PaperWidthText, PaperHeightText;
    int FrontOrientation = 0;
    int BackOrientation = 0;
    CString DesignWidthText, DesignHeightText;
    CString DesignSizeWidthText, DesignSizeHeightText;
    int DesignRotated = 0;
    int BleedOn = 0;
    CString BleedText;
    CString MinimumMarginText;
    int CropMarks = 0;
    int ShowCutMark = 0;
    int Booklet = 0;
    int UnitIndex = 0;
    bool ShownThisPass = false;
    bool LeftWithNext = false;
    // The page is the whole sheet (one up filling the paper).
    bool WholeSheet = false;

    // The fit of Part of the size rules, as the multi-up page reads it.
    const UpsOnPaperResult& Fit() const { return fit_; }
    void SetFittedLayout(int32_t rows, int32_t columns, int32_t gapH, int32_t gapV);
    uint32_t UnitCode() const;
    int32_t Parse(const CString& text, int axis, int kind) const;
    CString Format(int32_t value, int axis) const;
    bool Customising() const { return customise_; }
    void RestoreCreationMargins(ImportTemplateStructure& templ) const;

    bool OnSetActive() override;
    bool OnKillActive() override;
    LRESULT OnWizardBack() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;

private:
    struct SizeEdit {
        UINT control;
        UINT_PTR timer;
        void (CImportTemplateSize::*validate)();
    };
    static const std::array<SizeEdit, 6>& SizeEdits();

    CImportTemplatePropSheet& Sheet() const;
    ImportTemplateStructure* Template() const;
    void SetText(UINT id, const CString& text);
    void AskToCustomise();
    bool FeedAcross() const;
    int32_t CurrentBleed() const;
    bool Refit(bool bleedOnly);
    void ShowDesignSizes();
    void UpdateExpected();
    std::optional<int32_t> TakeTypedValue(UINT id, CString& committed, bool blankIsZero);

    void OnEditChange(UINT id);
    void OnEditKillFocus(UINT id);
    void FlushPendingEdits();
    void ValidateDesignWidth() { ValidateDesignSide(true); }
    void ValidateDesignHeight() { ValidateDesignSide(false); }
    void ValidateDesignSide(bool width);
    void ValidatePaperWidth() { ValidatePaperSide(true); }
    void ValidatePaperHeight() { ValidatePaperSide(false); }
    void ValidatePaperSide(bool width);
    void OnPaperSize();
    void ValidateBleed();
    void ValidateMinimumMargin();
    void OnBleedBox();
    void OnPaperOrientation();
    void OnFrontOrientation();
    void OnPageFormat();
    void OnUnit();
    void OnSwitch();

    UpsOnPaperResult fit_;
    std::array<CString, 6> committed_;
    std::array<bool, 6> pending_{};
    std::array<int32_t, 4> creationMargins_{};
    bool reacting_ = false;
    bool customise_ = false;
    bool cutterRules_ = false;
    bool goingBack_ = false;
    bool overlapAsked_ = false;
    bool limitKnown_ = false;
    int32_t room_ = 0;
    int32_t bleedLimit_ = 0;
    int32_t previousBleed_ = 0;
    int previousUnit_ = 0;
    int previousPaperOrientation_ = 1;
    int previousFrontOrientation_ = 0;
};
