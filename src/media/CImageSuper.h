#pragma once

// The image holder: one raster (an image or logo object's picture, a page
// of a document file) with the file it came from, its kind, resolution and
// the colour conversion it received. The raster is the pixel data the
// colour operations work on directly.
// TODO(media): page cache, saving, paint modes for printing, the palette
// object and the import dialogs join with the imaging subsystem's own work.

#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

class CImageSuper {
public:
    explicit CImageSuper(OrvexDoc_struct* doc = nullptr);
    virtual ~CImageSuper() = default;
    CImageSuper(const CImageSuper&) = delete;
    CImageSuper& operator=(const CImageSuper&) = delete;

    // Copies another holder into this one; 0 when it is null or memory runs out.
    int CopyImage(const CImageSuper* other);

    // The palette index of the one shade an 8-bit grey or 1-bit picture
    // uses; -2 when an 8-bit picture holds only black and white, -1 when
    // there is no single shade.
    int GetSingleShadeIndex() const;
    // Palette entry `index` as a colour (red in the low byte); 0 outside it.
    COLORREF PaletteColour(int index) const;

    bool IsEmpty() const { return bitmap.IsEmpty(); }
    int Width() const { return bitmap.Width(); }
    int Height() const { return bitmap.Height(); }
    int BitsPerPixel() const { return bitmap.BitsPerPixel(); }
    int XResolution() const { return xResolution; }
    int YResolution() const { return yResolution; }
    // Takes a new raster; width, height and resolution follow it (a raster
    // without resolution keeps 300).
    void TakeBitmap(platform::RasterImage image);

    platform::RasterImage bitmap;
    int32_t kind = 0;               // image kind of the file loaded; 0 when built otherwise
    OrvexDoc_struct* document = nullptr;
    COLORREF inkColour = 0;         // for one-colour conversions
    CString fileName;               // name part of the file loaded
    uint8_t verticalFlipState = 0;
    uint8_t transparentSource = 0;
    int32_t xResolution = 300;
    int32_t yResolution = 300;
    int32_t colourPlaneState = 0;   // 0 none, 1/2 one colour shaded/solid, 3/4 ink colour shaded/solid
    int32_t conversion = 0;         // the load conversion applied
    int32_t fileFormat = -1;
    int32_t pageCount = 0;
    uint8_t stateByte = 0;          // copied to the image object after each load
};
