#pragma once

// Qt's keys and mouse states in the program's terms: virtual-key codes and
// the MK_ flags of mouse messages.

#include <optional>

#include <Qt>

#include "platform/ui/Messages.h"  // MK_ flags

namespace gui {

// The virtual-key code of a Qt key; nullopt for keys the program has no code for.
std::optional<UINT> VirtualKeyOf(int qtKey);
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

}  // namespace gui
