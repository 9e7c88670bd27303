#pragma once

// A turn of the design's objects by quarters, clockwise, as the turn
// commands and the Rotate/Flip dialog give it.

enum class QuarterTurn : int {
    None = 0,
    Clockwise = 1,
    Half = 2,
    Counterclockwise = 3,
};

// The turn of a count of clockwise quarters as the commands count them.
constexpr QuarterTurn QuarterTurnOf(int quarters)
{
    return static_cast<QuarterTurn>(quarters);
}

constexpr bool IsQuarterOrHalfTurn(QuarterTurn turn)
{
    return turn == QuarterTurn::Clockwise || turn == QuarterTurn::Half || turn == QuarterTurn::Counterclockwise;
}
