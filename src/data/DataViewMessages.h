#pragma once

// Window messages the data side sends a form's view: the engine knows the
// view only as a window, so what it asks of one goes as a message.

#include "platform/ui/Messages.h"

// After a design load: the view rewinds its data with its rewind-for-import
// flag set for the call; wParam non-zero sets its load flag first (data
// with field rows: delimited, or line data with VFU rows). The view answers
// 1 when it rewound, 0 when it could not (no frame or document).
inline constexpr UINT kRewindAfterDesignLoadMessage = WM_USER + 0x301;
