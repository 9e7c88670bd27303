#pragma once

// "Page Layout": the document's default paper, its orientation, the printer
// margin and the default bleed, in a unit the user chooses. Standard papers
// fill in their size (and switch to the unit they are defined in); sizes
// typed that match a standard paper select it.

#include <cstdint>

#include "app/COptionsPage.h"

struct OrvexDoc_struct;

class CLayoutPref : public COptionsPage {
public:
    static constexpr UINT IDD = 504;
    static constexpr UINT kPaper = 1201, kWidth = 1202, kWidthSpin = 1203, kHeight = 1204, kHeightSpin = 1205;
    static constexpr UINT kBleed = 1206, kBleedSpin = 1207, kMarginLabel = 1208, kMargin = 1209, kMarginSpin = 1210;
    static constexpr UINT kUnit = 1211;
    static constexpr UINT kLandscape = 1212, kPortrait = 1213, kInverseLandscape = 1214, kInversePortrait = 1215;

    // List units.
    enum Unit : int32_t { kInches = 0, kMillimeters = 1, kDots = 2 };

    CLayoutPref();

    int32_t m_Orientation = -1;
    CString m_Paper;
    CString m_Width, m_Height, m_Margin, m_Bleed;
    int32_t m_Unit = kInches;
    OrvexDoc_struct* m_Document = nullptr;
    int32_t m_CurrentPaper = 0;

    // The paper code of a list position (Custom 16), and back (-1 none).
    static int PaperCodeAt(int position);
    static int PositionOfPaper(int code);
    static CString PaperNameAt(int position);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    // Runs the unit change as if the user had chosen `unit` in the list.
    void ChangeUnit(int32_t unit);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    uint32_t CoreUnit(int32_t unit) const;
    void ShowTexts();
    void OnUnitList();
    void OnPaperList();
    void OnOrientation(UINT id);
    void OnSizeTyped();
    void OnOtherTyped();
    void OnSpin(UINT id, NMHDR& header, LRESULT& result);
};
