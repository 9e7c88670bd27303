#include "platform/ui/KeyState.h"

#include <bitset>

namespace {

// The user-interface thread's view of the keyboard, by virtual key.
std::bitset<256> g_heldKeys;

}  // namespace

namespace platform {

void SetKeyHeld(int virtualKey, bool held)
{
    if (virtualKey >= 0 && virtualKey < 256)
        g_heldKeys[static_cast<size_t>(virtualKey)] = held;
}

}  // namespace platform

int16_t GetKeyState(int virtualKey)
{
    const bool held = virtualKey >= 0 && virtualKey < 256 && g_heldKeys[static_cast<size_t>(virtualKey)];
    return held ? static_cast<int16_t>(0x8000) : 0;
}
