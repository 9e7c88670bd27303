/*
 * Hands client-area input to the palette and posts any notice it returns to the parent, which
 * handles it after the input handler has returned. Layout and selection calls only redraw.
 */
#include "colours/ui/CFODropPaletteWnd.h"

void CFODropPaletteWnd::LayOut(int width, int height)
{
    palette_.Layout(RECT{0, 0, width, height});
    InvalidateRect(nullptr);
}

void CFODropPaletteWnd::SelectColor(uint32_t color)
{
    palette_.SetCurrentColor(color);
    InvalidateRect(nullptr);
}

void CFODropPaletteWnd::Forward(const std::optional<PaletteNotice>& notice)
{
    if (!notice)
        return;
    // The redraw precedes the parent lookup, so a pick shows even in a window without a parent.
    InvalidateRect(nullptr);
    if (CWnd* owner = GetParent())
        owner->PostMessage(notice->message, notice->color, 0);
}

void CFODropPaletteWnd::OnLButtonDown(int x, int y)
{
    SetFocus();
    Forward(palette_.ButtonDown(x, y));
}

void CFODropPaletteWnd::OnMouseMove(int x, int y) { Forward(palette_.MouseMove(x, y)); }

void CFODropPaletteWnd::OnLButtonUp(int x, int y) { Forward(palette_.ButtonUp(x, y)); }

void CFODropPaletteWnd::OnKeyDown(UINT virtualKey) { Forward(palette_.Key(virtualKey)); }
