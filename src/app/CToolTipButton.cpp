/*
 * Keeps a button's tooltip text, copied from the caller or loaded from the string table.
 */
#include "app/CToolTipButton.h"

#include "platform/strings/StringTable.h"

void CToolTipButton::SetTooltipText(const CString* text)
{
    if (!text)
        return;
    tooltip_ = *text;
    active_ = true;
}

void CToolTipButton::SetTooltipText(UINT id)
{
    const CString text = platform::LoadString(id);
    SetTooltipText(&text);
}
