#pragma once

// "Underline Style": single or double line, line style, colour, thickness
// in points (0.5 to 14, kept in quarter points), distance from the text in
// dots, and whether leading and trailing spaces stay without underline. The
// command fills the members before DoModal and reads them after OK.

#include <cstdint>
#include <optional>

#include "platform/ui/CColorWell.h"
#include "platform/ui/CDialog.h"

class CUnderlineOptions : public CDialog {
public:
    static constexpr UINT IDD = 30121;
    static constexpr UINT kSingleId = 1840;
    static constexpr UINT kDoubleId = 1841;
    static constexpr UINT kStyleId = 1842;
    static constexpr UINT kColourWellId = 1843;
    static constexpr UINT kThicknessId = 1844;
    static constexpr UINT kDistanceId = 1845;
    static constexpr UINT kDistanceSpinId = 1846;
    static constexpr UINT kThicknessSpinId = 1947;
    static constexpr UINT kNoLeadTrailId = 1584;
    static constexpr UINT kColourId = 2356;
    static constexpr UINT kDotsUnitId = 219;
    static constexpr UINT kPointsUnitId = 222;
    static constexpr UINT kColourChosen = 0x465;  // WM_USER+101 from the colour well

    explicit CUnderlineOptions(CWnd* parent = nullptr);

    int m_Type = 0;        // 0 single, 1 double
    int m_LineStyle = 0;   // 0 solid, 1 broken, 2 dotted
    int m_Distance = 6;    // dots
    CString m_Thickness;   // points
    int m_NoLeadTrail = 1;
    int m_ColourFlag = 0;
    uint32_t m_Colour = 0;
    int m_ShowLeadTrail = 1;
    bool m_Changed = false;
    // The colour as CMYK (the first byte highest), kept for a CMYK form
    // ("CMYK Default"): a colour chosen in the well is converted.
    uint32_t m_Cmyk = 255;
    int m_CmykFlag = 0;

    // Quarter points of the thickness text; nothing when it is no number.
    static std::optional<int> QuarterPoints(const CString& text);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void OnSingleLine();
    void OnDoubleLines();
    void OnSelchangeStyle();
    void OnChangeThickness();
    void OnChangeDistance();
    void OnColorCheck();
    void OnNoLeadTrail();
    void OnDeltaDistance(NMHDR& header, LRESULT& result);
    void OnDeltaThickness(NMHDR& header, LRESULT& result);
    void OnColourWell();
    LRESULT OnUnderlineColor(WPARAM, LPARAM colour);

    // The well's button shows the underline colour.
    CColorWell colourButton_;
    bool initialised_ = false;
    bool settingThickness_ = false;
    CString lastThickness_;
};
