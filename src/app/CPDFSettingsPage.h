#pragma once

// "PDF Settings": kerning, the GDI+ image copy, the PDF reader and the
// background text colour override.

#include <cstdint>
#include <memory>

#include "app/COptionsPage.h"
#include "colours/ui/CMYKPopupColorWell.h"
#include "platform/ui/CColorWell.h"

class CPDFSettingsPage : public COptionsPage {
public:
    static constexpr UINT IDD = 417;
    static constexpr UINT kKerning = 1401, kGdiPlus = 1402, kReader = 1403, kColourWell = 1514;
    // The well's new colour: wParam's high word is the well's id, lParam the colour.
    static constexpr UINT kColourChosenMessage = 0x0400 + 101;

    CPDFSettingsPage();

    CStringArray m_ReaderPaths;
    CString m_Reader;
    int m_Kerning = 0;
    int m_GdiPlus = 0;
    int m_AltQrCode = 0;
    int m_FontBarcodes = 0;
    uint32_t m_OverrideRgb = 0;
    uint32_t m_OverrideCmyk = 0x80000000;
    int m_IsCmyk = 0;
    int m_FirstIndex = 0;
    int m_SecondIndex = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnFlag(UINT id);
    void OnReader();
    void OnWell();
    LRESULT OnColourChosen(WPARAM wParam, LPARAM colour);

    // The well's CMYK popup, with "CMYK Color Selector" on.
    std::unique_ptr<CMYKPopupColorWell> m_Well;
    // The well's button shows the override colour.
    CColorWell m_WellButton;
};
