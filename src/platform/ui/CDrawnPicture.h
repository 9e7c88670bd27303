#pragma once

// A static area whose picture the program paints itself (a page preview):
// the dialog hands it the painted pixels and the windows show them.

#include <memory>

#include "platform/gdi/PixelImage.h"
#include "platform/ui/CStatic.h"

class CDrawnPicture : public CStatic {
public:
    // Shows the pixels from now on and repaints the area; null shows nothing.
    void SetPicture(std::shared_ptr<const platform::PixelImage> picture);
    const platform::PixelImage* Picture() const { return picture_.get(); }

private:
    std::shared_ptr<const platform::PixelImage> picture_;
};
