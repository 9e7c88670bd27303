#pragma once

// Shows the wait cursor for the life of the object (nesting is counted by the host).

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows it again, after a message box may have replaced it.
    void Restore();
};
