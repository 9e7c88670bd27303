#pragma once

// A text or data box refitted to the frame a handle drag gave it.

#include <cstdint>

class CDC;
class CDravikDoc;
class CDravikView;
class CFormText;

// Refits a text or data box whose frame a handle drag resized, against the
// view's rectangle before the resize; true when it was refitted.
bool FitTextToFrame(CDravikView& view, CDC& dc, CDravikDoc& doc, CFormText& text, int32_t widthAdjustment,
                    bool keepOverflow, bool skipWrap, bool dataFlag);
