#pragma once

// What the mouse is doing in the design view; its undo snapshots keep it.

#include <cstdint>

enum class EditMode : int32_t {
    ToolArmed = 0,        // a tool waits for its press
    CopyDrag = 1,         // the selection is copied by a Ctrl drag
    MoveDrag = 2,         // the selection is moved by a drag
    Selection = 3,        // no tool: presses select
    PlacingObject = 5,    // an inserted logo, image or text follows the pointer
    PickingPosition = 6,  // the place of an attached object in its container
    FormShown = 8,        // a job's form was just shown; nothing is in hand
};

// A move or copy drag is under way.
constexpr bool IsMoveOrCopyDrag(EditMode mode)
{
    return mode == EditMode::MoveDrag || mode == EditMode::CopyDrag;
}

// A tool waits for its press or a drag is under way: what a right press
// abandons.
constexpr bool IsToolOrDrag(EditMode mode)
{
    return mode == EditMode::ToolArmed || IsMoveOrCopyDrag(mode);
}
