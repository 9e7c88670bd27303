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

// An item of a button's drop-down menu: a command, or a sub-menu headed by
// the command whose update handler marks it.
struct RibbonMenuItem {
    UINT id;
    const char16_t* label;
    std::span<const RibbonMenuItem> items = {};
};

struct RibbonElement {
    RibbonElementKind kind;
    UINT id;
    const char16_t* label;
    // A freedesktop icon name, looked up in the icon theme; none for combos and edits.
    const char* icon = nullptr;
    // A button with a menu opens it (the gallery of its preset commands)
    // instead of sending its own command; a toggle with a menu is a split
    // button that sends its command and opens the menu from its arrow.
    std::span<const RibbonMenuItem> menu = {};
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
