#pragma once

// What a rubber band's drag takes of its object: the whole object, one of
// the eight handles around it (a line's two ends are the first two), or
// the free corner or end of an object being drawn. The handle hit on the
// design gives the number of its grip.

enum class RubberBandGrip : int {
    NewLineEnd = -4,  // a line being drawn: its end follows along its orientation
    Refused = -2,     // a handle the object does not let move
    Move = -1,
    Left = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    TopLeft = 4,
    TopRight = 5,
    BottomRight = 6,
    BottomLeft = 7,
    NewCorner = 8,  // an object being drawn: its far corner follows
};

// A line's handles: its first and its second end.
constexpr RubberBandGrip kLineStart = RubberBandGrip::Left;
constexpr RubberBandGrip kLineEnd = RubberBandGrip::Top;

constexpr RubberBandGrip GripOfHandle(int handle)
{
    return static_cast<RubberBandGrip>(handle);
}

// One of the four edges' handles.
constexpr bool IsEdgeGrip(RubberBandGrip grip)
{
    return grip >= RubberBandGrip::Left && grip <= RubberBandGrip::Bottom;
}

// One of the four corners' handles.
constexpr bool IsCornerGrip(RubberBandGrip grip)
{
    return grip >= RubberBandGrip::TopLeft && grip <= RubberBandGrip::BottomLeft;
}

// One of the eight handles.
constexpr bool IsHandleGrip(RubberBandGrip grip)
{
    return IsEdgeGrip(grip) || IsCornerGrip(grip);
}
