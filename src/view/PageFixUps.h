#pragma once

// Bringing a page back into a consistent state after it was loaded, pasted
// or restored: the page size put in agreement with its orientation, the
// line-position tables, the turns of an image designed under another page
// orientation, and a rotation taken between the turned display and the page.

#include <cstdint>

class CDravikDoc;

// A rotation (quarter turns) given on the design-rotated display, taken to
// the page: `turns` the quarter turns undone and `compensated` set for
// design rotations 1-3; design rotation 0 changes nothing.
void CompensateDesignRotation(int designRotation, int& rotation, int& turns, bool& compensated);

// The page's width and height (dots) from the page set-up, each from its
// measurement when it is 0, swapped when they disagree with the orientation
// bit (set: the width must not exceed the height). When both were known the
// two measurements are swapped too. The rulers follow the new page and the
// view is repainted.
void OrientPageSize(CDravikDoc& doc);

// The tables of lines per inch 5, 6 and 8 (70, 84 and 112 entries over 14
// inches, a second table of the same size beside each); null for other lpi.
uint8_t* LinePositionTable(CDravikDoc& doc, int lpi, int& entries);
// Every (step + 1)-th entry from the line at `from` up to, not including,
// the line at `to` (both in dots) set to `value` in the table of `lpi`
// (0 counts as 6); entries outside the table are not touched.
void MarkLinePositions(CDravikDoc& doc, int32_t from, int32_t to, int lpi, int step, uint8_t value);

// What reconciling an image with the page orientation does to it.
struct ImageTurnPlan {
    bool swapSizes = false;     // pixel sizes and size values exchanged first
    int turns = 0;              // clockwise quarter turns of the bitmap
    int quarterSetting = -1;    // the new quarter-turn setting; -1 kept
    bool clearAngle = false;
};
// Designed orientation 4 stands for "not yet recorded" and takes the page's.
ImageTurnPlan PlanImageTurns(int extraTurns, int designedOrientation, int pageOrientation, int angleDegrees);
// The designed orientation an image records after its bitmap was turned
// `rotationCount` times: the count taken into 0..3, so that 4 (not
// recorded) never results.
int DesignedOrientationAfterTurns(int rotationCount);
