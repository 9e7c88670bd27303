#pragma once

// What the ribbon shows: categories (tabs) of groups of elements, each a
// command of the frame by id. Buttons send their command; toggles show the
// check their update handler gives; combo boxes show the frame's ribbon
// combo of that id and send their command when the user picks or types;
// edit boxes show the frame's ribbon edit text of that id (the selected
// object's position and size) and send their command when the user types.

#include <span>

#include "platform/ui/WinTypes.h"

namespace gui {

enum class RibbonElementKind { Button, Toggle, Combo, Edit };

struct RibbonElement {
    RibbonElementKind kind;
    UINT id;
    const char16_t* label;
    // A freedesktop icon name, looked up in the icon theme; none for combos and edits.
    const char* icon = nullptr;
};

struct RibbonGroup {
    const char16_t* caption;
    std::span<const RibbonElement> elements;
};

struct RibbonCategory {
    const char16_t* caption;
    std::span<const RibbonGroup> groups;
};

std::span<const RibbonCategory> RibbonCategories();

}  // namespace gui
