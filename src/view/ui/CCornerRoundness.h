#pragma once

// "Roundness of corner": the distance from a corner at which its rounding
// starts, as a measurement and as a preset; each follows the other.

#include <cstdint>

#include "platform/text/CString.h"
#include "platform/ui/CDialog.h"

class CDravikDoc;
struct NMHDR;

class CCornerRoundness : public CDialog {
public:
    static constexpr UINT IDD = 406;
    static constexpr UINT kPresetId = 1552;
    static constexpr UINT kDistanceId = 1479;
    static constexpr UINT kDistanceSpinId = 1480;
    static constexpr UINT kMetricNoteId = 1481;
    // Preset indexes: Custom, Small, Medium, Large, Half, Max, None.
    enum Preset : int32_t { Custom, Small, Medium, Large, Half, Max, None };

    CCornerRoundness(CDravikDoc* document, CWnd* parent = nullptr);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The preset of a distance in dots (within one dot of Small, Medium or
    // Large, else Max for half the smaller side, None for 0, else Custom);
    // kept in m_Preset.
    int32_t SelectPreset(int32_t dots);
    // The distance of a preset in dots; Custom reads the typed text.
    int32_t PresetDistance(int32_t preset);

    CString m_DistanceText;
    // On entry the caller's distance in dots, afterwards the preset index.
    int32_t m_Preset = None;
    int32_t m_Width = 0;   // dots
    int32_t m_Height = 0;
    bool m_Metric = false;
    bool m_Ready = false;
    uint32_t m_Unit = 0;
    CDravikDoc* m_Document = nullptr;

    bool OnInitDialog() override;
    void OnSelectPreset();
    void OnChangeDistance();
    void OnSpinDistance(NMHDR& header, LRESULT& result);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int32_t TextToDots(const CString& text);
};
