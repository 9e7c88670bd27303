#pragma once

// "Multiple Up Settings": the job's sheet, cut page, pitches, margins,
// counts, bleed, imposition order and data settings, with an order preview.
// The job window fills the members, runs the dialog and takes the job's
// values back after OK; Apply writes them into the job at once and Cancel
// puts back what the dialog found.

#include <array>
#include <cstdint>
#include <optional>

#include "imposition/ImpositionOrder.h"
#include "job/MultiUpJobValues.h"
#include "imposition/MultiUpSheetFit.h"
#include "imposition/ui/MultiUpSettingsModel.h"
#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CMultiUpSettings : public CDialog {
public:
    static constexpr UINT IDD = 30210;
    static constexpr UINT kApply = 3;
    static constexpr UINT kColumns = 3810, kColumnsSpin = 3811;
    static constexpr UINT kRows = 3808, kRowsSpin = 3809;
    static constexpr UINT kLeft = 3795, kRight = 3796, kTop = 3797, kBottom = 3798;
    static constexpr UINT kMinimumMargin = 4205;
    static constexpr UINT kDirection = 1069;
    static constexpr UINT kReverse = 1104;
    static constexpr UINT kSize = 3792;
    static constexpr UINT kOrientation = 1070;
    static constexpr UINT kSheetWidth = 3653, kSheetHeight = 3654;
    static constexpr UINT kPitchH = 3804, kPitchV = 3806;
    static constexpr UINT kPageWidth = 3655, kPageHeight = 3656;
    static constexpr UINT kBackground = 3012, kBrowseBackground = 1340;
    static constexpr UINT kSameRecord = 3854;
    static constexpr UINT kLongEdgeFeed = 3861;
    static constexpr UINT kMethod = 1106;
    static constexpr UINT kStackSize = 3823, kStackSpin = 3824;
    static constexpr UINT kCornerTopLeft = 1108, kCornerTopRight = 1109, kCornerBottomLeft = 1110,
                          kCornerBottomRight = 1111;
    static constexpr UINT kDataRepeat = 3659, kDataRepeatSpin = 3662;
    static constexpr UINT kRepeatType = 1119;
    static constexpr UINT kBleed = 4057, kBleedValue = 4150;
    static constexpr UINT kShowPreview = 3862;
    static constexpr UINT kSide = 1522;
    static constexpr UINT kUnit = 3793;
    static constexpr UINT kMethodText = 1115;
    static constexpr UINT kNote = 1523;
    static constexpr UINT kVirtualPageSize = 1499, kCutPageSize = 1500;

    explicit CMultiUpSettings(CWnd* parent = nullptr);

    // Set by the caller before the dialog runs; not owned.
    OrvexDoc_struct* Document = nullptr;
    MultiUpJobValues* Job = nullptr;
    MultiUpSettings_record* FormRecord = nullptr;
    uint32_t* ViewOrientation = nullptr;

    // Exchanged with the controls.
    CString RowsText = u"0";
    CString ColumnsText = u"0";
    CString LeftText, RightText, TopText, BottomText;
    CString MinimumMarginText;
    CString SheetWidthText, SheetHeightText;
    CString PitchHText, PitchVText;
    CString PageWidthText, PageHeightText;
    CString BleedText;
    CString DataRepeatText = u"0";
    CString FrontName, BackName;
    int BleedOn = 0;
    int SameRecord = 0;
    int Reverse = 0;
    int ShowPreview = 0;
    int LongEdgeFeed = 0;
    int Direction = kDirectionRow;
    int Method = kMethodPage;
    int StackSize = 1;
    int Corner = ::kCornerTopLeft;  // an index of the four corners, not a control id
    int RepeatType = 0;
    int Orientation = 0;
    int PaperCode = 16;
    int Side = 0;

    // The cut page plus twice the bleed, from the form.
    int32_t VirtualWidth = 0, VirtualHeight = 0;
    uint32_t Unit = 0;
    // Inches and centimetres give way to the paper: a metric sheet is
    // shown in millimetres, any other in inches.
    bool UnitFollowsPaper = false;
    bool VoruVod = false;
    bool NoConversionNeeded = false;
    int CutterModel = 0;
    bool LongSheet = false;
    int32_t DefaultBleed = 37500;

    MultiUpSettingsModel Model;
    // The records the twelve order cells show, in id order.
    OrderPreviewCells PreviewCells{};

    // The dialog's working layout, as the fitting sees it.
    const MultiUpLayout& Layout() const { return layout_; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id) override;

private:
    struct PendingEdit {
        UINT control;
        UINT_PTR timer;
        void (CMultiUpSettings::*commit)();
        bool apply;  // the change enables Apply
    };
    static const std::array<PendingEdit, 11>& PendingEdits();

    // Texts from numbers and back.
    CString Measure(int32_t value, int axis) const;
    std::optional<int32_t> ParseText(UINT id, int axis, int kind) const;
    void SetText(UINT id, const CString& text);
    void ShowLayout();
    void ShowPageTexts();
    void FollowPaperUnit(int code);
    void ReadLayout();
    MultiUpJobKind JobKind() const;
    VoruVodSizeLimits Limits() const;
    int Ask(uint32_t id, UINT style, const CString& value = CString());
    void Tell(uint32_t id, UINT style, const CString& text);
    // Counts that did not fit on the sheet, and the counts kept instead.
    void TellCountDoesNotFit(const MultiUpLayout& refused, const MultiUpLayout& kept);
    void MarkChanged();
    // The background forms (MultiUpBackgroundForms.cpp): the combo's list
    // when the dialog opens, a name chosen or typed, and "...".
    void ListCutterTemplateForms();
    void OnBackgroundChoice();
    void OnBrowseBackground();
    int browseKind_ = 0;
    void PresetWarning();
    void EnableApply(bool enable = true);
    void DrawOrderPreview();
    void EnableCorners();
    void EnableGeometry();
    void RunFit(bool keepGaps);
    std::optional<int32_t> CutMarkDistance() const;
    void CheckCutMarkOverlap();
    static constexpr int32_t kCutMarkClearance = 60000;       // 0.2 in beyond the cut-mark
    static constexpr int32_t kCutMarkOverlapTolerance = 15001;

    // Handlers.
    void OnEditChange(UINT id);
    void OnKillFocus(UINT id);
    void CommitSheetWidth() { CommitSheetSide(true); }
    void CommitSheetHeight() { CommitSheetSide(false); }
    void CommitSheetSide(bool width);
    void CommitLeft() { CommitMargin(0); }
    void CommitRight() { CommitMargin(1); }
    void CommitTop() { CommitMargin(2); }
    void CommitBottom() { CommitMargin(3); }
    void CommitMargin(int side);
    void CommitPitchH() { CommitPitch(true); }
    void CommitPitchV() { CommitPitch(false); }
    void CommitPitch(bool horizontal);
    void CommitBleed();
    void CommitMinimumMargin();
    std::optional<CString> TakeChangedNumberText(UINT id, size_t slot);
    void CommitStackSize();
    void OnCountChange();
    void OnDataRepeatChange();
    void OnBleedCheck();
    void OnSize();
    void OnOrientation();
    void OnDirection();
    void OnMethod();
    void OnCorner();
    void OnSameRecord();
    void OnReverse();
    void OnRepeatType();
    void OnSide();
    void OnPageSizeChoice();
    void OnShowPreview();
    void OnApply();
    void FlushPendingEdits();
    // The dialog's values into the job (Apply, and OK after a change).
    void WriteBackToJob();

    MultiUpLayout layout_;
    std::array<CString, 11> committedTexts_;
    std::array<bool, 11> pending_{};
    bool handlersActive_ = false;
    bool opened_ = false;
    bool longEdgeFeedAtOpening_ = false;
    int32_t previousRows_ = 1, previousColumns_ = 1;
    int32_t largestBleed_ = 0;
    bool largestBleedStored_ = false;
    bool bleedEnabled_ = true;
    bool jobRecordSeeded_ = false;
    MultiUpSettings_record jobRecordBackup_;
};
