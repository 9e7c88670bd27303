#pragma once

// Drawing the runs of a text or data box line by line on the design view.
// TODO(view): fonts mapped from the document fonts (MapPrinterFontToWindowsFont),
// alignment, justification, tabs, columns, bullets and turned text; this
// least version writes the runs in the selected font, a line per hard or
// soft line end.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDC;
class CFormText;
struct OrvexDoc_struct;

// Along the page's horizontal axis, from the work rectangle's top-left.
void DrawTextLinesHorizontal(CDC& dc, OrvexDoc_struct& doc, const CFormText& text, bool useColourTable,
                             int32_t xOffset, int32_t yOffset, const RECT& work, int viewRotation, int fontMode);
// Along the page's vertical axis: one character below the other.
void DrawTextLinesVertical(CDC& dc, OrvexDoc_struct& doc, const CFormText& text, bool useColourTable,
                           int32_t xOffset, int32_t yOffset, int direction, int viewRotation, int fontMode);
