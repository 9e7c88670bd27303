#pragma once

// Position and size of a window or control: dialog units for controls of a
// dialog template, pixels once a host has laid the window out.

namespace platform {

struct UiRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const UiRect&) const = default;
};

}  // namespace platform
