#pragma once

// "Custom Zoom Level": a percentage from 10 to 800 typed or stepped, and the
// preset level list (the view's zoom steps 0..8).

#include <cstdint>

#include "platform/ui/CDialog.h"

class CDravikDoc;
class CDravikView;

class CZoomCustom : public CDialog {
public:
    static constexpr UINT IDD = 521;
    static constexpr UINT kLevelId = 1784;
    static constexpr UINT kLevelSpinId = 1785;
    static constexpr UINT kPresetListId = 1435;

    explicit CZoomCustom(CDravikView* view);

    int32_t m_CustomLevel = 0;
    int32_t m_PresetIndex = 8;
    int32_t m_FitPercent = 0;
    // Unset: the edit and list changes are not applied while the dialog is
    // open.
    bool m_Ready = false;
    CDravikView* m_View = nullptr;
    CDravikDoc* m_Document = nullptr;

    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
