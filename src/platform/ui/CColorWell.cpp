/*
 * Keeps the low 24 bits of the colour and repaints the button.
 */
#include "platform/ui/CColorWell.h"

void CColorWell::SetColor(COLORREF colour)
{
    colour_ = colour & 0xFFFFFF;
    InvalidateRect(nullptr);
}
