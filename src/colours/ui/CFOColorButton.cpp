/*
 * Stores a new or current colour and requests a full repaint.
 */
#include "colours/ui/CFOColorButton.h"

void CFOColorButton::SetNewColor(uint32_t color)
{
    new_ = color;
    InvalidateRect(nullptr);
}

void CFOColorButton::SetCurrentColor(uint32_t color)
{
    current_ = color;
    InvalidateRect(nullptr);
}
