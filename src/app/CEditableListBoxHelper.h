#pragma once

// The in-place edit of an editable list box: a child of the list box over the
// item being renamed. Enter keeps the typed text, Esc discards it, and losing
// the focus keeps it; each is reported to the list box with its end-of-editing
// message.

#include "platform/ui/CEdit.h"
#include "platform/ui/MessageMap.h"

class CEditableListBoxHelper : public CEdit {
public:
    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void OnKillFocus(CWnd* next) override;

private:
    LRESULT OnKeyUp(WPARAM key, LPARAM flags);
    void ReportEnd(bool keep);
};
