/*
 * Turns a loaded picture as its object asks and, for a fitted object, sets the scale afterwards.
 * The rotation must come first, since it uses the object's old vertical scale to work out the
 * move.
 */
#include "data/ImageRotation.h"

#include <cstdint>

#include "model/MeasurementValues.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"

namespace {

constexpr int kImageRotationQuarterTurn = 9000;  // hundredths of a degree

// A missing or negative resolution counts as 300 dpi, which also avoids a division by zero.
int32_t ImageRotationDpi(int32_t resolution) { return resolution > 0 ? resolution : 300; }

// Picture rows as 300-dpi dots at the object's vertical scale.
int32_t RowsToDots(const CFormImage& object, const CImageSuper& image, int32_t rows)
{
    // A scale of 1000 is full size, and 0 counts as that. 200 rows at 200 dpi make 300 dots; 64
    // bits hold the product.
    const int64_t scale = object.yScale != 0 ? object.yScale : 1000;
    return static_cast<int32_t>(int64_t{rows} * scale * 300 / (1000 * int64_t{ImageRotationDpi(image.YResolution())}));
}

}  // namespace

void ApplyImageRotation(CImageSuper* image, CDravikDoc& doc, CFormImage* object)
{
    if (!image || !object || image->IsEmpty())
        return;
    // A full turn leaves 0, so the quarter turns then apply.
    const int degrees = object->rotationDegrees % 360;
    if (degrees != 0) {
        const int oldHeight = image->Height();
        image->RotateByAngle(degrees * 100);
        // Past a half turn the picture's growth in height moves it.
        if (degrees >= 181 && degrees <= 359)
            ResolveValueUnitOffset(doc, object->yPos, RowsToDots(*object, *image, image->Height() - oldHeight));
    } else if (object->orientation >= 1 && object->orientation <= 3) {
        image->RotateByAngle(static_cast<int>(object->orientation) * kImageRotationQuarterTurn);
    }
}

void ApplyImageRotationAndScale(CImageSuper* image, CDravikDoc& doc, CFormImage* object)
{
    ApplyImageRotation(image, doc, object);
    if (!image || !object || image->IsEmpty() || !object->fitToFrame)
        return;
    // A picture of 600 dpi gets 500, half size on the 300-dpi page.
    object->xScale = static_cast<uint16_t>(300000 / ImageRotationDpi(image->XResolution()));
    object->yScale = static_cast<uint16_t>(300000 / ImageRotationDpi(image->YResolution()));
}
