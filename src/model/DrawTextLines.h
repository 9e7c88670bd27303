#pragma once

// Drawing the runs of a text or data box line by line on the design view:
// each line where the placement of its runs says (TextLinePlacement.h), in
// the screen face of each run's document font, turned with the text.
// TODO(view): dot leaders, columns, shrink to fit, fixed pitch and the
// printer fonts drawn through bitmaps.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDC;
class CFormText;
class CDravikDoc;

// Along the page's horizontal axis, from the work rectangle's top-left.
void DrawTextLinesHorizontal(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable,
                             int32_t xOffset, int32_t yOffset, const RECT& work, int viewRotation, int fontMode);
// Along the page's vertical axis: one character below the other.
void DrawTextLinesVertical(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable,
                           int32_t xOffset, int32_t yOffset, int direction, int viewRotation, int fontMode);
