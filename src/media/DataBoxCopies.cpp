/*
 * Works out where one repeated copy of a data box stands on the page. DataBoxCopyRect starts from
 * the box's own rectangle and, by repeat mode, either sets edges from the position lists through
 * ListedDots or shifts the rectangle by a multiple of the step. Both ways keep the box's width and
 * height.
 */
#include "media/DataBoxCopies.h"

#include "model/MeasurementValues.h"
#include "model/CFormDataBox.h"
#include "core/MilliDotsToDots.h"

namespace {

int32_t ListedDots(OrvexDoc_struct& doc, const OCArray<value_unit>& list, int copy, int32_t origin)
{
    // A copy beyond the end of its list falls back to the page origin.
    if (copy < 0 || copy >= list.GetSize())
        return MilliDotsToDots(origin);
    return MilliDotsToDots(ResolveValueUnit(doc, list[copy]) + origin);
}

}  // namespace

CRect DataBoxCopyRect(OrvexDoc_struct& doc, const CFormDataBox& b, const CRect& box, int copy, int32_t originX,
                      int32_t originY)
{
    const int width = box.Width();
    const int height = box.Height();
    const bool down = b.repeatAxis == 1;
    CRect rect = box;
    // Steps move the box from where it stands: its rectangle holds the
    // page origin already, so the origin is not added a second time.
    const int32_t stepX = MilliDotsToDots(ResolveValueUnit(doc, b.stepAcross) * (copy + 1));
    // Copy 0 already stands one step away, since the box itself holds the unshifted place; copy 2
    // is three steps off.
    const int32_t stepY = MilliDotsToDots(ResolveValueUnit(doc, b.stepDown) * (copy + 1));
    switch (b.repeatMode) {
    case CFormDataBox::RepeatPositions:
        if (down) {
            // Only the repeat axis is replaced; left and right stay those of the box.
            rect.top = ListedDots(doc, b.positionsDown, copy, originY);
            rect.bottom = rect.top + height;
        } else {
            rect.left = ListedDots(doc, b.positionsAcross, copy, originX);
            rect.right = rect.left + width;
        }
        break;
    case CFormDataBox::RepeatStep:
        if (down)
            rect.OffsetRect(0, stepY);
        else
            rect.OffsetRect(stepX, 0);
        break;
    case CFormDataBox::RepeatPositionsXY:
        rect.left = ListedDots(doc, b.positionsAcross, copy, originX);
        rect.top = ListedDots(doc, b.positionsDown, copy, originY);
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
        break;
    case CFormDataBox::RepeatStepXY:
        rect.OffsetRect(stepX, stepY);
        break;
    default:
        break;
    }
    return rect;
}
