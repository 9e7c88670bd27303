#pragma once

// The screen's pixels as the program's screen context reads them: what our
// own windows show where one of them lies at the point (the active one
// first), else what the screen itself shows there. Screens that refuse to be
// read (some window systems, the offscreen platform) still give our windows.

#include <optional>

#include "platform/gdi/Geometry.h"

class QPoint;

namespace gui {

std::optional<COLORREF> ReadScreenPixel(const QPoint& global);

// Installs ReadScreenPixel as the screen context's reader for the object's life.
class ScreenPixelReading {
public:
    ScreenPixelReading();
    ~ScreenPixelReading();
    ScreenPixelReading(const ScreenPixelReading&) = delete;
    ScreenPixelReading& operator=(const ScreenPixelReading&) = delete;
};

}  // namespace gui
