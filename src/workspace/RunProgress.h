#pragma once

// The output run's progress window: a title, a bar, a status line and a
// Cancel button the run reads after each step. The windows give it; without
// windows the run shows none and is never cancelled.

#include "platform/text/CString.h"

class RunProgress {
public:
    virtual ~RunProgress() = default;
    virtual void SetTitle(const CString& title) = 0;
    virtual void SetRange(int range) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void ShowStatus(const CString& status) = 0;
    // Whether a status shown would be seen: a run without a screen makes
    // none of its lines.
    virtual bool ShowsStatus() const { return true; }
    // Lets pending messages run; true once the user pressed Cancel.
    virtual bool Cancelled() = 0;
};
