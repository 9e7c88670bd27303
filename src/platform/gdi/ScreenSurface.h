#pragma once

// The screen as a device context's backend: the screen's context
// (CDC(ScreenSurface())) reads what the windows show, a pixel at a time, at
// screen coordinates. The window host tells how it reads the screen; without
// one every pixel reads as none (GetPixel gives CLR_INVALID). Drawing on the
// screen goes nowhere.

#include <functional>
#include <memory>
#include <optional>

#include "platform/gdi/DrawSurface.h"

namespace platform {

using ScreenPixelReader = std::function<std::optional<COLORREF>(const POINT& screen)>;

// The host's reader; an empty one takes it away.
void SetScreenPixelReader(ScreenPixelReader reader);

std::shared_ptr<DrawSurface> ScreenSurface();

}  // namespace platform
