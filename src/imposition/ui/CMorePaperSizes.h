#pragma once

// "Page Size" (or "Paper Size"): a named sheet size or a custom width and
// height, the orientation and, for the virtual page, the bleed and whether
// the sizes are shown as cut sizes. The typed sizes pick the named size they
// match within 4,000 internal units.

#include <cstdint>

#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CMorePaperSizes : public CDialog {
public:
    static constexpr UINT IDD = 365;
    static constexpr UINT kSize = 1011, kWidth = 1012, kHeight = 1013, kWidthSpin = 1014, kHeightSpin = 1015,
                          kBleedLabel = 1633, kBleed = 1029, kShowCutSize = 1632, kLandscape = 1019,
                          kPortrait = 1020, kInverseLandscape = 1021, kInversePortrait = 1022;
    static constexpr int kCustomSize = 27;

    explicit CMorePaperSizes(OrvexDoc_struct& doc, CWnd* parent = nullptr);

    int SizeChoice = kCustomSize;
    int Orientation = 0;  // 0 Landscape, 1 Portrait, 2 Inverse Landscape, 3 Inverse Portrait
    uint32_t Unit = 0;
    CString WidthText, HeightText, BleedText;
    int ShowCutSize = 0;
    bool PaperSizeMode = false;
    bool Modified = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id) override;

private:
    uint32_t FormatUnit() const;
    int32_t Parse(const CString& text, int axis) const;
    void RecogniseSize(bool afterEdit);
    void OnSizeChoice();
    void OnOrientation();
    void OnShowCutSize();
    void OnWidthChange() { StartEdit(0); }
    void OnHeightChange() { StartEdit(1); }
    void OnWidthKillFocus() { CompleteEdit(0); }
    void OnHeightKillFocus() { CompleteEdit(1); }
    void StartEdit(int axis);
    void CompleteEdit(int axis);
    void SetTextQuietly(UINT id, const CString& text);

    OrvexDoc_struct* doc_;
    bool handlers_ = false;
    bool portrait_ = false;
    bool pending_[2] = {false, false};
};
