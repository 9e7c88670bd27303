#pragma once

// "Data": the font, size and colours of the data display window.

#include <cstdint>
#include <memory>

#include "app/COptionsPage.h"
#include "colours/ui/CMYKPopupColorWell.h"
#include "platform/ui/CColorWell.h"

class CDataPreferences : public COptionsPage {
public:
    static constexpr UINT IDD = 522;
    static constexpr UINT kBold = 1501, kBorders = 1502, kFixedFont = 1503, kFont = 1504, kSize = 1505;
    static constexpr UINT kPointsLabel = 1506, kNameColour = 1573, kDataColour = 1574;
    // A well's new colour: wParam's high word is the well's id, lParam the colour.
    static constexpr UINT kColourChosenMessage = 0x0400 + 101;

    CDataPreferences();

    int m_Bold = 0;
    int m_DataBorders = 0;
    CString m_FixedFontName = u"Courier New";
    CString m_FontName = u"Arial";
    CString m_SizeText = u"10";
    int m_Fixed = 0;
    uint32_t m_NameColour = 255;
    uint32_t m_DataColour = 0;
    uint32_t m_NameCmyk = 0xFF0000;
    uint32_t m_DataCmyk = 255;
    int m_IsCmyk = 0;
    bool m_Metric = false;  // the form unit is centimetres
    // The fonts offered, and those of fixed pitch among them.
    CStringArray m_FontNames;
    CStringArray m_FixedFontNames;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

private:
    void OnFont();
    void OnFixedFont();
    void OnSize();
    void OnWell(UINT id);
    LRESULT OnColourChosen(WPARAM wParam, LPARAM colour);

    // The wells' CMYK popups, with "CMYK Color Selector" on.
    std::unique_ptr<CMYKPopupColorWell> m_NameWell;
    std::unique_ptr<CMYKPopupColorWell> m_DataWell;
    // The wells' buttons show the names' and the data's colours.
    CColorWell m_NameButton;
    CColorWell m_DataButton;
};
