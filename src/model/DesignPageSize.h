#pragma once

// The page the design rotation turns: its width and height in whole dots
// before any turn.

#include "platform/gdi/Geometry.h"

class CDravikDoc;

// The page setup's dots; its two page measurements when both page-code bits
// are set (each falling back to its dots when it resolves to 0). A page
// setup without dots falls back to the document's design page. A
// measurement still pending counts as 0: drawing never reports.
SIZE GetDesignPageSize(const CDravikDoc& doc);

// The page as shown: the document's design page, else the page setup's.
SIZE DisplayedPageSize(const CDravikDoc& doc);
// Swaps the shown page's width and height (a quarter turn of the display).
void SwapPageDimensions(CDravikDoc& doc);
