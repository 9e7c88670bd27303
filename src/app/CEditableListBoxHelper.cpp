/*
 * Turns Enter, Esc and focus loss in the edit into one message to the parent list box, which reads
 * the text and destroys the edit window itself.
 */
#include "app/CEditableListBoxHelper.h"

#include "app/CEditableListBox.h"
#include "platform/ui/Messages.h"

const MessageMap& CEditableListBoxHelper::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CEditableListBoxHelper>(CEdit::ClassMessageMap())
        .Message(WM_KEYUP, &CEditableListBoxHelper::OnKeyUp);
    return map;
}

LRESULT CEditableListBoxHelper::OnKeyUp(WPARAM key, LPARAM)
{
    if (key == VK_RETURN)
        ReportEnd(true);
    else if (key == VK_ESCAPE)
        ReportEnd(false);
    return 0;
}

void CEditableListBoxHelper::OnKillFocus(CWnd* next)
{
    CEdit::OnKillFocus(next);
    ReportEnd(true);
}

void CEditableListBoxHelper::ReportEnd(bool keep)
{
    CWnd* list = GetParent();
    // Without a window on both sides there is no editing left to end.
    if (IsWindow() && list && list->IsWindow())
        list->SendMessage(CEditableListBox::kEndEditing, keep ? 1 : 0, 0);
}
