#pragma once

// "Design": what the design view shows, the ruler and form units and the
// design font; further design settings pass through unchanged.

#include <array>

#include "app/COptionsPage.h"

class CGridPreferencePage : public COptionsPage {
public:
    static constexpr UINT IDD = 163;
    static constexpr UINT kFirstFlag = 1301;  // the eleven check boxes follow in member order
    static constexpr UINT kFormUnit = 1320, kRulerUnit = 1321, kFontLabel = 1322, kFont = 1323, kFontSize = 1324;
    static constexpr int kFlagCount = 11;

    CGridPreferencePage();

    int m_ShowGrid = 0;
    // Zero lines, ruler, margins, data borders, partial lasso, CMYK selector,
    // CMYK default, centre background, crop marks, trees expanded, select
    // after draw; then image transparency.
    std::array<int, kFlagCount> m_Flags{};
    int m_Transparency = 0;
    int m_KeyboardSnap = -1;
    int m_GridSnap = -1;
    CString m_FormUnit, m_RulerUnit, m_DesignFont, m_DesignFontSize;
    CString m_Pdf5thColour = u"Clear", m_Pdf6thColour = u"Gold", m_ProofWatermark;
    int m_BarcodeType = 0, m_BarcodeDensity = 1;
    CString m_BarcodeFontSize = u"12", m_BarcodeFont;
    // Fonts the page offers besides its own five.
    CStringArray m_FontNames;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    bool OnSetActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnFlag(UINT id);
    void OnFont();
    void OnFontSize();
};
