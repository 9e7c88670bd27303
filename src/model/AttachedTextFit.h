#pragma once

// The check that a text attached to a drawn box fits the box: a text more
// than 5 dots taller or wider than the box is reported (message 8088).

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class CFormDataBox;

// Sizes in dots. waiver: a vertical text (rotation 1 or 3) is not checked
// for height, a horizontal one not for width. Reported only when the
// document has no view, is being output, or has no data; a too-wide data
// box is also reported when its line-marker flag is clear.
// Returns the number of messages reported.
int CheckAttachedTextFit(CDravikDoc& doc, int textWidth, int textHeight, int boxWidth, int boxHeight,
                         const CString& kindText, int rotation, bool waiver, const CFormDataBox* dataBox);
