#pragma once

// The nine positions inside a box or circle as the user sees them: the
// screen index of a position code, and back, for each drawing rotation.

// Codes 0..8 are rows from the top left of the unturned container; indexes
// 0..8 the same on screen. Values outside 0..8 and rotations outside 0..3
// (taken modulo 4) come back unchanged.
int PositionCodeFromScreenIndex(int rotation, int index);
int ScreenIndexFromPositionCode(int rotation, int code);
