#pragma once

// The program's cursors, by resource id. The design view asks for them by
// id; the window host draws each one with a shape of its own.

namespace view_cursor {

inline constexpr int kSelect = 175;
inline constexpr int kSelectHorizontalArrow = 428;
inline constexpr int kSelectVerticalArrow = 429;
inline constexpr int kGroup = 353;
inline constexpr int kGroupHorizontalArrow = 427;
inline constexpr int kGroupVerticalArrow = 426;
inline constexpr int kGroupCopy = 354;
inline constexpr int kGroupCopyHorizontalArrow = 430;
inline constexpr int kGroupCopyVerticalArrow = 431;
inline constexpr int kLineHorizontal = 180;
inline constexpr int kLineVertical = 366;
inline constexpr int kLineDiagonal = 367;
inline constexpr int kLineHorizontalBackground = 637;
inline constexpr int kLineVerticalBackground = 642;
inline constexpr int kLineDiagonalBackground = 635;
inline constexpr int kBox = 273;
inline constexpr int kBoxBackground = 632;
inline constexpr int kCircle = 275;
inline constexpr int kCircleBackground = 633;
inline constexpr int kPath = 274;
inline constexpr int kPathBackground = 640;
inline constexpr int kText = 362;
inline constexpr int kTextBackground = 641;
inline constexpr int kLinkedContinuation = 741;
inline constexpr int kDataBox = 361;
inline constexpr int kDataBoxTextRuns = 643;
inline constexpr int kImage = 360;
inline constexpr int kImageFrame = 644;
inline constexpr int kImageBackground = 638;
inline constexpr int kOmr = 487;
inline constexpr int kOmrBackground = 639;
inline constexpr int kGraph = 631;
inline constexpr int kHandleLeftRight = 262;
inline constexpr int kHandleTopBottom = 263;
inline constexpr int kHandleTopLeft = 264;     // and bottom-right
inline constexpr int kHandleTopRight = 265;    // and bottom-left
inline constexpr int kHandlePoint = 261;
inline constexpr int kMarkHandle = 389;        // Shift over a handle; crease and perforation
inline constexpr int kZoomArea = 527;
inline constexpr int kNoGroup = 365;
inline constexpr int kSwivel = 435;
inline constexpr int kMove = 372;
// The standard arrow, which is no resource of the program.
inline constexpr int kArrow = 32512;

// Every cursor the program's resources hold.
inline constexpr int kResourceCursors[] = {
    175, 180, 261, 262, 263, 264, 265, 273, 274, 275, 353, 354, 360, 361, 362, 365, 366, 367, 372, 389,
    426, 427, 428, 429, 430, 431, 435, 487, 493, 527, 631, 632, 633, 634, 635, 636, 637, 638, 639, 640,
    641, 642, 643, 644, 741,
};

}  // namespace view_cursor
