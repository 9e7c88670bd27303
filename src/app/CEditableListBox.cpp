#include "app/CEditableListBox.h"

#include "platform/ui/DialogTemplate.h"

bool CEditableListBox::BeginEdit()
{
    const int selected = GetCurSel();
    if (selected < 0)
        return false;
    editIndex_ = selected;
    editText_ = GetText(selected);
    return true;
}

void CEditableListBox::EndEdit(bool keep)
{
    if (editIndex_ < 0)
        return;
    const int index = editIndex_;
    editIndex_ = -1;
    const CString old = GetText(index);
    if (!keep || old == editText_)
        return;
    DeleteString(index);
    const int placed = HasOption(platform::ctl::Sorted) ? AddString(editText_) : InsertString(index, editText_);
    SetCurSel(placed);
    if (CWnd* parent = GetParent())
        parent->SendMessage(kItemRenamed, static_cast<WPARAM>(placed), reinterpret_cast<LPARAM>(&old));
}
