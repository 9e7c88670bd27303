#pragma once

// The mouse pointer as window code asks for it: which window holds the
// capture (CWnd::SetCapture, ReleaseCapture), the cursor shown (a cursor is
// its resource id; IDC_ARROW the standard arrow) and where the pointer is on
// the screen. The window host shows the cursor and routes the mouse to the
// capturing window, and records the pointer's place with each mouse event;
// tests set it directly.

#include "platform/gdi/Geometry.h"
#include "platform/ui/WinTypes.h"

using HCURSOR = UINT_PTR;

inline constexpr UINT IDC_ARROW = 32512;

// The cursor of a resource id, or of a standard id such as IDC_ARROW.
HCURSOR LoadCursor(UINT id);
// Shows `cursor`; returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Ends the capture, whichever window held it; false when none did.
bool ReleaseCapture();

// The pointer's place in screen pixels; false without a UI session.
bool GetCursorPos(POINT* at);

namespace platform {

void SetPointerPos(POINT at);

}  // namespace platform
