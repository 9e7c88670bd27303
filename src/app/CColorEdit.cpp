/*
 * Keeps the control's two colours; SetTextRed changes the text colour and requests a repaint.
 */
#include "app/CColorEdit.h"

#include "platform/gdi/SystemColors.h"

CColorEdit::CColorEdit() : text_(0), background_(GetSysColor(COLOR_BTNFACE)) {}

void CColorEdit::SetTextRed()
{
    text_ = kRed;
    InvalidateRect(nullptr);
}
