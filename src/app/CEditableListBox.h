#pragma once

// A list box whose items the user renames in place. Editing begins on a
// right-button release or a double click inside the selected item, or on the
// release of Insert while an item is selected: an edit (CEditableListBoxHelper)
// is made over the item with its text selected and takes the focus. It ends
// on Enter (keep), Esc (discard), the edit losing the focus, scrolling or
// resizing (keep). A kept rename replaces the item (at its sorted place in a
// sorting list box), selects it and tells the parent with kItemRenamed.

#include "app/CEditableListBoxHelper.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"

class CEditableListBox : public CListBox {
public:
    // To the parent: wParam the item's new index, lParam the old text
    // (a const CString*, valid during the call only).
    static constexpr UINT kItemRenamed = WM_APP + 2112;
    // From the edit: wParam 1 keeps the text, 0 discards it.
    static constexpr UINT kEndEditing = WM_APP + 2113;
    // Control id of the edit.
    static constexpr UINT kEditId = 1;

    CEditableListBox() = default;
    ~CEditableListBox() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // Starts editing the selected item; false when none is selected. Asked
    // again for the item already in edit, the edit stays as it is.
    bool BeginEdit();
    // Ends editing; with `keep` a changed text (compared case-sensitively)
    // replaces the item. Nothing happens while no edit window exists.
    void EndEdit(bool keep);

    bool IsEditing() const { return editIndex_ >= 0 && edit_.IsWindow(); }
    int EditIndex() const { return editIndex_; }
    CEditableListBoxHelper& Edit() { return edit_; }
    void SetEditText(const CString& text);
    CString EditText() const { return edit_.GetWindowText(); }

    // Item `index` in the list box's client coordinates (items above the top
    // one lie above zero).
    CRect GetItemRect(int index) const;

    // Mouse and size events, in client coordinates, as the host delivers them.
    void OnRButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnSize(UINT type, int width, int height);

private:
    bool InSelectedItem(CPoint point) const;
    LRESULT OnKeyUp(WPARAM key, LPARAM flags);
    LRESULT OnScroll(WPARAM code, LPARAM bar);
    LRESULT OnEndEditing(WPARAM keep, LPARAM);

    CEditableListBoxHelper edit_;
    int editIndex_ = -1;
};
