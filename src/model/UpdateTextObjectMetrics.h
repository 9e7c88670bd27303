#pragma once

// Re-measuring one text object in its fonts after its text or fonts changed.

class CDC;
class CDravikDoc;
class CFormText;

// In the object's grid: with `rederiveOrientation` a text that is no barcode
// and has runs takes its rotation from its first run's font against the
// document's font mode; with `invalidate` its old rectangle is drawn again
// in the document's first view; then its measured width and height are
// computed again (mode 0) and an attached text is placed in its container
// again. The current grid is given back.
void UpdateTextObjectMetrics(CDC& dc, CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate);
// The same without a device context: nothing is invalidated.
void UpdateTextObjectMetrics(CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate);

// After loading: every text object of the document in its grid; one with a
// column record and columns (no barcode) takes its column width and its tab
// stops are laid out again; then it is re-measured (its old area redrawn),
// placed and bounded. The document's modified state stays as it was.
void RemeasureAllTextObjects(CDC& dc, CDravikDoc& doc);
