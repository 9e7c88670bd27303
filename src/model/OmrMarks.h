#pragma once

// Where the bubbles of an OMR field lie, what each shows and which are
// marked; the labels beside them and the shading bands; and the drawing of
// one bubble and one label.

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
class CFont;
class CFormOMR;
struct DesignPlacement;

struct OmrBubble {
    int column = 0;
    int row = 0;
    POINT topLeft{};         // dots
    char16_t shown[2] = {u' ', u' '};  // the second only in two-character mode
    bool marked = false;
};

// The bubbles of one instance whose rectangle starts at `topLeft` (dots),
// in drawing order, laid out by `layout` and `direction` (the field's own
// in the short form).
std::vector<OmrBubble> LayoutOmrBubbles(CDravikDoc& doc, const CFormOMR& field, POINT topLeft,
                                        const DesignPlacement* placement, int layout, int direction);
std::vector<OmrBubble> LayoutOmrBubbles(CDravikDoc& doc, const CFormOMR& field, POINT topLeft,
                                        const DesignPlacement* placement);

// One character of the text written beside its row or above its column.
struct OmrLabel {
    char16_t character = u' ';
    int index = 0;
    bool atColumn = false;   // above column `index`, else beside row `index`
    int32_t pitchAcross = 0; // internal units
    int32_t pitchDown = 0;
};
// Only while labels are shown, the mapping is not the bits of a number and
// the text is not empty.
std::vector<OmrLabel> LayoutOmrLabels(CDravikDoc& doc, const CFormOMR& field, const DesignPlacement* placement,
                                      int layout, int direction);

// Where a label of width w and the text font's height h is written in the
// instance topLeft-bottomRight (dots).
POINT OmrLabelPosition(const CFormOMR& field, const OmrLabel& label, int direction, POINT topLeft,
                       POINT bottomRight, int w, int h);
// One label in black, in the font selected in `dc`.
void DrawOmrLabel(CDC& dc, CDravikDoc& doc, const CFormOMR& field, const OmrLabel& label, int16_t textFont,
                  int direction, POINT topLeft, POINT bottomRight);

// The shading bands of an instance: every (interval + 1)-th cell column or
// row, widened by one device pixel (`pixel`, logical units); one rectangle
// over the whole instance for an interval of 0 or less.
std::vector<RECT> OmrBandRectangles(const CFormOMR& field, POINT topLeft, POINT bottomRight, SIZE pixel,
                                    const DesignPlacement* placement);
// The bands in the band colour; in the shading pattern with the border
// colour as its foreground.
void FillOmrColourBands(CDC& dc, CDravikDoc& doc, const CFormOMR& field, POINT topLeft, POINT bottomRight,
                        const DesignPlacement* placement);
void FillOmrPatternBands(CDC& dc, CDravikDoc& doc, const CFormOMR& field, POINT topLeft, POINT bottomRight,
                         const DesignPlacement* placement);

// Where the characters of a bubble at `at` start: e the width of its
// characters, h the text font's height, by shape and direction.
POINT OmrBubbleTextStart(int shape, int direction, POINT at, int e, int h);

// One bubble: a marked one is filled black and shows nothing more; an
// unmarked one is outlined (with `outline`) and shows its characters (a
// blank second one dropped) in the letter font turned by the direction.
void DrawOmrBubble(CDC& dc, CDravikDoc& doc, const CFont* letterFont, int16_t textFont, int direction, int shape,
                   const char16_t (&chars)[2], POINT at, bool marked, bool outline);
