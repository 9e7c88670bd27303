/*
 * Compares stored dimensions with the picture's own, working in 64 bits so that multiplying pixel
 * counts by 300 does not overflow 32 bits.
 */
#include "model/IsImageSizeChanged.h"

#include "model/CImageSuper.h"

bool IsImageSizeChanged(const CImageSuper* holder, int32_t width, int32_t height, int32_t resolution)
{
    if (!holder)
        return false;
    const int64_t w = holder->Width();
    const int64_t h = holder->Height();
    if (resolution > 0)
        return width != (w * 300 + resolution / 2) / resolution || height != (resolution / 2 + h * 300) / resolution;
    return width != w || height != h;
}
