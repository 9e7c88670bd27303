#pragma once

// Qt's keys and mouse states in the program's terms: virtual-key codes and
// the MK_ flags of mouse messages.

#include <optional>

#include <Qt>

#include "platform/ui/WinTypes.h"

namespace gui {

// Flags of the mouse messages' wParam.
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;

// The virtual-key code of a Qt key; nullopt for keys the program has no code for.
std::optional<UINT> VirtualKeyOf(int qtKey);
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace gui
