/*
 * Drops the picture and its kind together, so neither outlives the other.
 */
#include "model/ReleaseObjectImage.h"

#include "model/CImageSuper.h"
#include "model/CFormImage.h"

void ReleaseObjectImage(CFormImage& image)
{
    image.imageHolder.reset();
    image.imageKind = 0;
}
