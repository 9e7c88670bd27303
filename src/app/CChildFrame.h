#pragma once

// The frame of one form window inside the main frame; the document template
// creates it by its run-time class.

#include "platform/ui/CFrameWnd.h"

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)

public:
    CChildFrame() = default;

    // 0, or -1 when the window cannot be made.
    int OnCreate(CWnd* parent, UINT id);
    // Closing the tab closes its form as File Close does: the form's job
    // asks to save and closes with it; a refusal keeps the tab.
    void OnClose() override;
};
