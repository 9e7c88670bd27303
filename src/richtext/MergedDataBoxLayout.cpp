/*
 * Lays out a data box for one merged record and keeps the resulting size with that record. Text is
 * measured before the bounds are calculated; barcodes skip the measuring.
 */
#include "data/MergedDataBoxLayout.h"

#include "data/DataBoxMeasure.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ApplyTextTabStops.h"

void LayOutMergedDataBox(CDravikDoc& doc, MergedRecord& merged, CFormDataBox& box)
{
    if (!box.IsBarcode()) {
        if (box.columnWidthOn)
            ApplyTextTabStops(doc, merged, box, false);
        MeasureDataBox(doc, merged, box, true, true);
    }
    // The box's place on the page follows the record's text.
    box.CalcBounds(doc, merged);
    box.NormalizeBounds(doc, false);
    merged.KeepSize(box, MergedBoxSize::Of(box));
}
