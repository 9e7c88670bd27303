#pragma once

// Re-measuring one text object in its fonts after its text or fonts changed.

class CDravikDoc;
class CFormText;

// In the object's grid: with `rederiveOrientation` a text that is no barcode
// and has runs takes its rotation from its first run's font against the
// document's font mode; then its measured width and height are computed
// again (mode 0). The current grid is given back.
void UpdateTextObjectMetrics(CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate);
