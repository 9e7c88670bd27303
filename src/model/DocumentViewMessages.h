#pragma once

// Window messages a document sends its views: the model knows a view only
// as a window, so what it asks of one goes as a message.

#include "platform/ui/Messages.h"

// The page size changed: the view lays the page out again (scroll sizes,
// zoom, repaint) without loading its saved zoom.
inline constexpr UINT kPageLayoutChangedMessage = WM_USER + 0x300;
