/*
 * Shares ownership of the painted pixels and repaints when they are replaced.
 */
#include "platform/ui/CDrawnPicture.h"

void CDrawnPicture::SetPicture(std::shared_ptr<const platform::PixelImage> picture)
{
    picture_ = std::move(picture);
    InvalidateRect(nullptr);
}
