#pragma once

class CDataGlyphPage;
class CDravikDoc;

// The "2-D Barcodes" dialog's settings from its barcode object's fields
// (the inverse of what the view's ApplyBarcodeSettings stores).
// TODO(richtext): the data-field names and the current record's values.
void FillBarcodeDialogFromObject(CDravikDoc& doc, CDataGlyphPage& dialog);
