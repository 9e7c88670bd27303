#pragma once

// "Template Multi-Up Settings": rows and columns of ups, their order, the
// margins to the cut edges, the pitch, the data repeat and the background
// forms of the two sides. A typed count or pitch fits the ups on the sheet
// again (the VoruVod cutter's rules for its templates); a typed margin is
// taken from the opposite one.

#include <array>
#include <cstdint>
#include <optional>

#include "job/ImportTemplateStructure.h"
#include "platform/ui/CPropertyPage.h"

class CImportTemplatePropSheet;

class CImportTemplateMultiUp : public CPropertyPage {
public:
    static constexpr UINT IDD = 30112;
    static constexpr UINT kTemplateName = 3845, kDirection = 3819, kRows = 3815, kRowsSpin = 3816, kColumns = 3817,
                          kColumnsSpin = 3818, kAdvanced = 4057, kZSort = 3822, kStackLabel = 4089, kStack = 3823,
                          kStackSpin = 3824, kSameData = 3854, kRepeatThroughStack = 3855, kLeft = 3825,
                          kRight = 3826, kTop = 3828, kBottom = 3827, kPitchH = 3833, kPitchV = 3835,
                          kDataRepeat = 3659, kUnit = 3814, kSide = 1522, kBackground = 3912, kBrowse = 3913,
                          kNote = 1523;
    // The allowed range under each margin (VoruVod templates only).
    static constexpr UINT kLeftRange = 1160, kRightRange = 1161, kTopRange = 1162, kBottomRange = 1163;

    CImportTemplateMultiUp();

    CString TemplateName;
    int Rows = 1, Columns = 1;
    int StackCount = 0;
    int UnitIndex = 0;
    int Direction = 0;  // 0 Row, 1 Column
    int ZSort = 0;
    int SameDataFrontBack = 0;
    int RepeatThroughStack = 1;
    CString LeftText, RightText, TopText, BottomText, PitchHText, PitchVText;
    CString DataRepeatText = u"0";
    CString FrontBackground, BackBackground;
    bool ShownThisPass = false;

    bool OnSetActive() override;
    bool OnKillActive() override;
    LRESULT OnWizardBack() override;
    LRESULT OnWizardNext() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;

private:
    struct MultiUpEdit {
        UINT control;
        UINT_PTR timer;
        void (CImportTemplateMultiUp::*validate)();
    };
    static const std::array<MultiUpEdit, 8>& MultiUpEdits();

    CImportTemplatePropSheet& Sheet() const;
    ImportTemplateStructure* Template() const;
    uint32_t UnitCode() const;
    int32_t Parse(const CString& text, int axis, int kind) const;
    CString Format(int32_t value, int axis) const;
    void SetText(UINT id, const CString& text);
    bool AskToCustomise();
    void EnableFinish(bool on);
    bool IsVoruVod() const;
    void ShowLayout();
    // The range hints under the four margins: hidden but for VoruVod
    // templates, whose cross and trailing margins show their limits.
    void UpdateMarginRangeHints();

    // "...": a background form or image for the side shown.
    void OnBrowse();
    // The folder a background was browsed from last: 0 global forms,
    // 1 forms, 2 global images, 3 images.
    int browseKind_ = 0;

    void OnEditChange(UINT id);
    void OnEditKillFocus(UINT id);
    void FlushPendingEdits();
    void ValidateRows() { ValidateCount(true); }
    void ValidateColumns() { ValidateCount(false); }
    void ValidateCount(bool rows);
    void ValidatePitchH() { ValidatePitch(true); }
    void ValidatePitchV() { ValidatePitch(false); }
    void ValidatePitch(bool horizontal);
    void ValidateLeft() { ValidateMargin(0); }
    void ValidateRight() { ValidateMargin(1); }
    void ValidateTop() { ValidateMargin(2); }
    void ValidateBottom() { ValidateMargin(3); }
    void ValidateMargin(int edge);
    bool FitUpsToSheet(bool countTyped);
    bool FitVoruVod(bool countTyped);
    void PropagateMarginChange(int edge, int32_t oldValue, int32_t newValue);
    void OnAdvanced();
    void OnZSort();
    void OnStackChange();
    void OnDataRepeatChange();
    void OnDirection();
    void OnUnit();
    void OnSide();
    void OnBackgroundChange();
    void OnToggle();

    std::array<CString, 8> committed_;
    std::array<bool, 8> pending_{};
    bool handlers_ = false;
    bool customize_ = false;
    bool asked_ = false;
    bool goingBack_ = false;
    bool finishDisabled_ = false;
    bool changed_ = false;
    int side_ = 0;
    int32_t left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, hPitch_ = 0, vPitch_ = 0;
};
