/*
 * Applies an image's stored flips, brightness, contrast and sharpening to its raster holder, in
 * that order.
 */
#include "model/ImageAdjustments.h"

#include <cstdint>

#include "model/CImageSuper.h"
#include "model/CFormImage.h"

int ApplyImageAdjustments(const CFormImage* image, CImageSuper* holder)
{
    if (!image || !holder)
        return 0;
    if (image->mirrored)
        holder->FlipHorizontal();
    if (image->flippedVertical) {
        holder->FlipVertical();
        holder->verticalFlipState = 0;
    }
    // The steps are signed.
    const int brightness = static_cast<int16_t>(image->brightness);
    // A step of -3 becomes a change of -60.
    const int contrast = static_cast<int16_t>(image->contrast);
    const int sharpen = static_cast<int16_t>(image->sharpen);
    if (brightness != 0)
        holder->ChangeBrightness(brightness * 20);
    if (contrast != 0)
        holder->ChangeContrast(contrast * 20);
    // The result is that of sharpening alone, and 0 without it or when either pointer is null.
    return sharpen != 0 ? holder->Sharpen(sharpen * 20) : 0;
}
