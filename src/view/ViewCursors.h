#pragma once

// The cursors of the design view: the cursor chosen for what lies under
// the pointer and for the armed tool, the handle cursors, and the modifier
// keys that change them. Each setter returns the cursor it set.

#include <cstdint>
#include <vector>

class CDravikView;

class ViewCursors {
public:
    explicit ViewCursors(CDravikView& view) : view_(view) {}
    ViewCursors(const ViewCursors&) = delete;
    ViewCursors& operator=(const ViewCursors&) = delete;

    // The cursor last set, by the program's cursor id; -1 after the arrow
    // or after the window took it.
    int currentCursorId = -1;
    int UpdateCursor();
    void SetGroupCursor();
    int SetResourceCursor(int id);
    int SetArrowCursor();
    int SetSelectToolCursor();
    // orientation: 0 horizontal, 1 vertical, 2 diagonal.
    void SetLineHoverCursor(int orientation, bool background);
    void SetBoxHoverCursor(bool background);
    void SetCircleHoverCursor(bool background);
    void SetPathHoverCursor(bool background);
    void SetTextHoverCursor(bool linkedContinuation, bool background);
    void SetDataBoxHoverCursor(bool linkedContinuation, bool textRuns);
    void SetImageHoverCursor(bool background, bool frame);
    void SetOMRHoverCursor(bool background);
    void SetHandleCursor(int handle);
    void OnShiftKeyDown();
    void OnShiftKeyUp();
    void OnCtrlKeyDown();
    void OnCtrlKeyUp();
    void OnAltKeyDown();
    void OnAltKeyUp();
    // The cursor the window shows: a cursor id, 0 before any.
    int ShownCursor() const { return shownCursor; }
    // Cursors loaded so far (the slots), and the cursor handed to the window.
    std::vector<int> loadedCursors;
    int currentCursor = 0;
    int shownCursor = 0;
    bool cursorErrorShown = false;
    bool trackingCursorShown = false;
    bool selectCursorShown = false;
    bool groupCursorShown = false;

private:
    CDravikView& view_;
};
