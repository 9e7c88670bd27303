#include "model/LoadedObjectBounds.h"

#include <algorithm>
#include <utility>

#include "model/MeasurementValues.h"

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormDDGraph.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/GeometryObjects.h"
#include "model/UpdateTextObjectMetrics.h"

namespace {

// A barcode fills its box: its measured size is the box's, as the box's
// size is the measured one of a box that holds text.
void TakeBarcodeBoxSize(CDravikDoc& doc, CFormDataBox& box)
{
    int32_t width = ResolveValueUnitDots(doc, box.boxWidth);
    int32_t height = ResolveValueUnitDots(doc, box.boxHeight);
    if (width <= 0 || height <= 0)
        return;
    if (box.direction == 1 || box.direction == 3)
        std::swap(width, height);
    box.measuredWidth = static_cast<uint16_t>(std::min<int32_t>(width, 0xFFFF));
    box.measuredHeight = static_cast<uint16_t>(std::min<int32_t>(height, 0xFFFF));
}

}  // namespace

void BoundLoadedObjects(CDC& dc, CDravikDoc& doc)
{
    const bool modified = doc.IsModified();
    // Lines, boxes and circles, with the hit-test tables they enter.
    RebuildGeometryTables(doc);
    RemeasureAllTextObjects(dc, doc);
    for (CFormText* text : doc.ListOf<CFormText>().Objects())
        text->NormalizeBounds(doc, true);
    for (CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects()) {
        if (box->IsBarcode())
            TakeBarcodeBoxSize(doc, *box);
        box->CalcBounds(doc);
        box->NormalizeBounds(doc, false);
    }
    for (CFormLogo* logo : doc.ListOf<CFormLogo>().Objects()) {
        logo->CalcBounds(doc);
        logo->NormalizeBounds(doc);
    }
    for (CFormImage* image : doc.ListOf<CFormImage>().Objects()) {
        image->CalcBounds(doc);
        image->NormalizeBounds(doc);
    }
    for (CFormOMR* field : doc.ListOf<CFormOMR>().Objects()) {
        field->CalcBounds(doc);
        field->NormalizeBounds(doc);
    }
    for (CFormDDGraph* graph : doc.ListOf<CFormDDGraph>().Objects()) {
        graph->CalcBounds(doc);
        graph->NormalizeBounds(doc);
    }
    doc.SetModifiedFlag(modified);
}
