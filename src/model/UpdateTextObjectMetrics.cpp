#include "model/UpdateTextObjectMetrics.h"

#include "model/CFormText.h"
#include "model/FontModes.h"
#include "model/ScopedGrid.h"
#include "model/ComputeTextObjectExtent.h"

void UpdateTextObjectMetrics(CDravikDoc& doc, CFormText& text, bool rederiveOrientation, bool invalidate)
{
    const ScopedGrid grid(doc, text.gridNumber);
    if (rederiveOrientation && !text.IsBarcode() && !text.runs.IsEmpty()) {
        const text_data_record& first = text.runs[0];
        text.rotation = FontModeDifference(doc, text.rotation, first.SetsFont() ? first.fontNumber : 1);
    }
    // TODO(view): with `invalidate` the old rectangle is invalidated in the
    // first view (InvalidateObjectRect), which needs the view's drawing.
    (void)invalidate;
    ComputeTextObjectExtent(doc, text, 0);
    // TODO(view): an object with a container is placed in it here
    // (PlaceInContainer); callers that move attached texts position them
    // with PositionAttachedText.
}
