#pragma once

// Where the bubbles of an OMR field lie, what each shows and which are
// marked, and the drawing of one bubble.

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"

class CDC;
class CDravikDoc;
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
// in drawing order.
std::vector<OmrBubble> LayoutOmrBubbles(CDravikDoc& doc, const CFormOMR& field, POINT topLeft,
                                        const DesignPlacement* placement);

// One bubble: a marked one is filled black; an unmarked one is outlined.
// TODO(fonts): the characters of an unmarked bubble are written turned by
// the direction (DrawCharsTurned with Char_height, String_width, CharWidth).
void DrawOmrBubble(CDC& dc, int shape, POINT topLeft, bool marked, bool outline);
