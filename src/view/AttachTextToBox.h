#pragma once

// Attaching a text to the drawn box it was put at: the corner it hangs
// from, the box's size and insets, checked for fit on request.

#include <cstdint>

class CDravikDoc;
class CFormText;

// The box a text is attached with, as the frame search left it: its inner
// size (internal units), its four insets (left, top, right, bottom, dots)
// and the position code the text takes inside it. With `roundedBoxMode`
// the point is looked up as the centre of a round container first.
struct AttachBoxSettings {
    bool roundedBoxMode = false;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t insets[4] = {};
    int positionCode = 0;
};

// Attachment modes the text keeps (its frameKind; the same numbers as the
// follow-up code's cell, rounded box and round container, view/AttachedFollow.h).
inline constexpr int kAttachAtCrossing = 1;
inline constexpr int kAttachAtRoundedCrossing = 2;  // a crossing where a rounded box has its corner
inline constexpr int kAttachAtRoundedBox = 3;       // found by its centre: the offsets take half the box off

// x and y are relative to the current grid origin and come back
// unchanged. Returns true (the box size, insets and position code are
// stored whether or not a box was found there).
bool AttachTextToBox(CDravikDoc& doc, CFormText& text, int32_t& x, int32_t& y, bool checkFit,
                     const AttachBoxSettings& box);
