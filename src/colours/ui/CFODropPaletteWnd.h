#pragma once

// The window of the honeycomb palette inside the colour dialog: it turns
// mouse and key input into picks and posts them to the dialog (1244 picked,
// 1245 cancelled, 1246 custom colour, wParam the colour).

#include "colours/ui/HoneycombPalette.h"
#include "platform/ui/CStatic.h"

class CFODropPaletteWnd : public CStatic {
public:
    static constexpr UINT kControlId = 4232;

    HoneycombPalette& Palette() { return palette_; }
    const HoneycombPalette& Palette() const { return palette_; }
    // Lays the cells out in a client area of the size.
    void LayOut(int width, int height);
    void SelectColor(uint32_t color);

    // Client coordinates.
    void OnLButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLButtonUp(int x, int y);
    void OnKeyDown(UINT virtualKey);

private:
    void Forward(const std::optional<PaletteNotice>& notice);

    HoneycombPalette palette_;
};
