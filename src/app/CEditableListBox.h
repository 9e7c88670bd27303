#pragma once

// A list box whose items the user renames in place: editing begins on the
// selected item and ends by keeping or discarding the typed text. A kept
// rename replaces the item (at its sorted place in a sorting list box),
// selects it and tells the parent with kItemRenamed.
// TODO(app): the in-place edit window itself (created over the item on a
// right-button release, a double click or Insert, ended by Enter, Esc, losing
// the focus, scrolling or resizing) once the hosts carry child edits of a
// list box; until then the text being edited is held here.

#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"

class CEditableListBox : public CListBox {
public:
    // To the parent: wParam the item's new index, lParam the old text
    // (a const CString*, valid during the call only).
    static constexpr UINT kItemRenamed = WM_APP + 2112;

    // Starts editing the selected item; false when none is selected.
    bool BeginEdit();
    bool IsEditing() const { return editIndex_ >= 0; }
    void SetEditText(const CString& text) { editText_ = text; }
    const CString& EditText() const { return editText_; }
    // Ends editing; with `keep` a changed text (compared case-sensitively)
    // replaces the item. Nothing happens when no item is being edited.
    void EndEdit(bool keep);

private:
    int editIndex_ = -1;
    CString editText_;
};
