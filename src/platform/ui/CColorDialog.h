#pragma once

// The standard colour dialog: an initial colour, flags, an array of 16
// custom colours the caller owns (each shown on its button as RRGGBB), and after OK the chosen colour. The user
// types red, green and blue (0..255), takes one of the custom colours, or
// stores the current colour into the next custom slot. The custom colours
// reach the caller's array only on OK; Cancel leaves everything as it was.

#include <array>
#include <cstdint>

#include "platform/ui/CDialog.h"

inline constexpr UINT CC_RGBINIT = 0x1;
inline constexpr UINT CC_FULLOPEN = 0x2;
inline constexpr UINT CC_ANYCOLOR = 0x100;

class CColorDialog : public CDialog {
public:
    static constexpr UINT IDD = 61000;
    static constexpr UINT kRed = 700;
    static constexpr UINT kGreen = 701;
    static constexpr UINT kBlue = 702;
    static constexpr UINT kAddCustom = 712;
    static constexpr UINT kFirstCustom = 720;  // 16 buttons, one per custom colour
    static constexpr int kCustomCount = 16;

    explicit CColorDialog(uint32_t initial = 0, UINT flags = 0, CWnd* parent = nullptr);


    uint32_t GetColor() const { return m_Color; }
    void SetCurrentColor(uint32_t color) { m_Color = color & 0xFFFFFF; }
    UINT GetFlags() const { return m_Flags; }
    // The caller's 16 custom colours; none gives the dialog a white set of its own.
    void SetCustomColors(uint32_t* colors) { m_CustomColors = colors; }
    uint32_t* GetCustomColors() const { return m_CustomColors; }
    // The custom colours as the open dialog shows them.
    const std::array<uint32_t, kCustomCount>& WorkingCustomColors() const { return m_Working; }

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    uint32_t FieldColor() const;
    void WriteFields(uint32_t color);
    void ShowCustomColor(int index);
    void OnCustomColor(UINT id);
    void OnAddCustom();

    uint32_t m_Color;
    UINT m_Flags;
    uint32_t* m_CustomColors = nullptr;
    std::array<uint32_t, kCustomCount> m_Working{};
    int m_NextCustom = 0;
};
