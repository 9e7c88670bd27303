#pragma once

#include <memory>

#include "media/BarcodeFieldValues.h"

class CDataGlyphPage;
class CDravikDoc;
class Workspace;

// The "2-D Barcodes" dialog's settings from its barcode object's fields
// (the inverse of what the view's ApplyBarcodeSettings stores), and the
// names of the document's data fields and variables.
void FillTwoDBarcodePage(CDravikDoc& doc, CDataGlyphPage& dialog);
// As above, and the dialog's samples merge the current record: the opener
// keeps the returned values alive while the dialog is open. A form without
// data (or no workspace) gets none and shows its texts as written.
[[nodiscard]] std::unique_ptr<BarcodeFieldValues> FillTwoDBarcodePage(CDravikDoc& doc, Workspace* frame,
                                                                              CDataGlyphPage& dialog);
