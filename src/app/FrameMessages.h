#pragma once

// Window messages of the main frame that the platform's message list does
// not name.

#include "platform/ui/Messages.h"
#include "platform/ui/WinTypes.h"

inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_ENTERIDLE = 0x0121;

// The framework's notice that the user made another MDI tab active: wParam
// the tab's index, lParam the number of tabs.
inline constexpr UINT kActiveTabChangedMessage = 0xBFF0;
// The framework's request for a user toolbar: lParam points to its name (a
// CString); the result is the UserToolbar made, or 0.
inline constexpr UINT kCreateUserToolbarMessage = 0xBFF1;

// Size types of WM_SIZE.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;
