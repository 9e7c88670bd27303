#pragma once

// The keyboard's modifier state as the program asks for it (GetKeyState):
// the window host records the keys it sees held with each input event;
// tests set them directly.

#include <cstdint>

#include "platform/ui/Messages.h"  // VK_SHIFT, VK_CONTROL, VK_MENU

namespace platform {

void SetKeyHeld(int virtualKey, bool held);

}  // namespace platform

// The high bit is set while the key is held.
int16_t GetKeyState(int virtualKey);
