/*
 * Holds a text and a background colour, both system colours at first; the setters store a new one
 * and then ask for a repaint.
 */
#include "platform/ui/CColorStatic.h"

#include "platform/gdi/SystemColors.h"

CColorStatic::CColorStatic() : text_(GetSysColor(COLOR_BTNTEXT)), background_(GetSysColor(COLOR_BTNFACE)) {}

void CColorStatic::SetTextColorAndRedraw(COLORREF colour)
{
    text_ = colour;
    InvalidateRect(nullptr);
}

void CColorStatic::SetHighlightColor()
{
    background_ = kHighlightColour;
    InvalidateRect(nullptr);
}
