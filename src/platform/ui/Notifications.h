#pragma once

// The records a control hands its parent with WM_NOTIFY. Each starts with the
// common header, so a handler given the header can reach the full record.

#include "platform/ui/WinTypes.h"

struct NMHDR {
    HWND hwndFrom = 0;
    UINT_PTR idFrom = 0;
    int code = 0;
};

// UDN_DELTAPOS: a handler that sets its result non-zero refuses the step.
struct NMUPDOWN : NMHDR {
    int iPos = 0;
    int iDelta = 0;
};

// LVN_ITEMCHANGED, LVN_COLUMNCLICK.
struct NMLISTVIEW : NMHDR {
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    LPARAM lParam = 0;
};

// NM_CLICK, NM_DBLCLK, NM_RCLICK of a list control.
struct NMITEMACTIVATE : NMHDR {
    int iItem = -1;
    int iSubItem = 0;
};

// LVN_KEYDOWN.
struct NMLVKEYDOWN : NMHDR {
    UINT wVKey = 0;
};

// TVN_SELCHANGED, TVN_ITEMEXPANDED: old and new item handles and their data.
struct NMTREEVIEW : NMHDR {
    UINT action = 0;
    std::uintptr_t itemOld = 0;
    std::uintptr_t itemNew = 0;
    LPARAM lParamOld = 0;
    LPARAM lParamNew = 0;
};

// TVN_KEYDOWN.
struct NMTVKEYDOWN : NMHDR {
    UINT wVKey = 0;
};
