#pragma once

// "PDF Settings": kerning, the GDI+ image copy, the PDF reader and the
// background text colour override.

#include <cstdint>

#include "app/COptionsPage.h"

class CPDFSettingsPage : public COptionsPage {
public:
    static constexpr UINT IDD = 417;
    static constexpr UINT kKerning = 1401, kGdiPlus = 1402, kReader = 1403, kColourWell = 1514;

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
};
