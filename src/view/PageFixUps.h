#pragma once

// Bringing a page back into a consistent state after it was loaded, pasted
// or restored: the page size put in agreement with its orientation and a
// rotation taken between the turned display and the page. (The line-position
// tables are the document's: LinePositionTables.h.)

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
