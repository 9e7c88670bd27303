#pragma once

// Shows the wait cursor for the life of the object (nesting is counted by the host).

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Kept for callers that restore the cursor after a message box; the
    // host's count already keeps it shown, so nothing is left to do.
    void Restore();
};
