#pragma once

class CDataGlyphPage;
class CDravikDoc;

// The "2-D Barcodes" dialog's settings from its barcode object's fields
// (the inverse of what the view's ApplyBarcodeSettings stores), and the
// names of the document's data fields and variables.
// TODO(view): the current record's values, which the opener keeps alive.
void FillBarcodeDialogFromObject(CDravikDoc& doc, CDataGlyphPage& dialog);
