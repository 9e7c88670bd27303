#pragma once

// Drawing the runs of a text or data box line by line on the design view:
// each line where the placement of its runs says (TextLinePlacement.h), in
// the screen face of each run's document font, turned with the text.
// Characters go one by one at the widths the layout measured (or at the
// text's fixed pitch); a printer-resident font's run goes as one string;
// a mirrored slot's run is drawn flipped along its reading direction.
// Every screen face of this platform is an outline face, so the bitmap
// path of raster (non-vector) faces has nothing to draw.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDC;
class CFont;
class CFormText;
class CDravikDoc;

// The screen font of a document font number, its cell as high as the
// font's, turned by `turns` quarter turns and sized to `percentage`.
void CreateRunFont(CDC& dc, CDravikDoc& doc, CFont& font, int number, int turns, int percentage);

// True when a defined variant of the font number's record (slot 0 for an
// empty slot) is named as resident in the printer.
bool IsPrinterResidentFont(CDravikDoc& doc, int number);

// A data box that reduces its text to fit: the percentage its widest line
// (dots) is drawn at so that it fits the box less 6 dots; 100 when it fits.
int ShrinkToFitPercentage(CDravikDoc& doc, const CFormText& text, int32_t widest);
// The same for the text's own widest line: 100 for anything but a data box
// that reduces.
int TextShrinkPercentage(CDravikDoc& doc, const CFormText& text);
// The width a reduced data box is fitted into (dots).
int32_t ShrinkToFitWidth(CDravikDoc& doc, const CFormText& text);

// Whether a text's lines are drawn by DrawTextLinesHorizontal under a view
// turned `viewTurns` quarter turns: horizontal text, a horizontal text given
// a quarter turn of its own (which made it vertical), or vertical text whose
// lines the view turns back across the page. Stacked characters are left
// for vertical text as it was written.
bool DrawsHorizontalLines(const CFormText& text, int viewTurns);

// Along the page's horizontal axis, from the work rectangle's top-left.
// Without a transform (font mode 4) a data box may be reduced to fit.
void DrawTextLinesHorizontal(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable,
                             int32_t xOffset, int32_t yOffset, const RECT& work, int viewRotation, int fontMode);
// Along the page's vertical axis: one character below the other.
void DrawTextLinesVertical(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable,
                           int32_t xOffset, int32_t yOffset, int direction, int viewRotation, int fontMode);
