#include "files/LoadedPictureFiles.h"

#include <algorithm>
#include <cstdint>

#include "units/value_unit.h"
#include "model/CImageSuper.h"
#include "media/ImageKinds.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/RotateFormObject.h"
#include "platform/imaging/RasterImage.h"

namespace {

constexpr int64_t kDotsPerInch = 300;
constexpr int64_t kNaturalScale = 1000;

// The stored scale, as a share of the picture at its stored resolution,
// carried over to the raster's own resolutions.
void CarryStoredScale(CFormImage& image, uint16_t resolution, uint16_t xScale, uint16_t yScale, uint8_t scaled)
{
    const int32_t hx = image.imageHolder->XResolution();
    const int32_t hy = image.imageHolder->YResolution();
    // A picture fitted to its box takes its size from the box, and one whose
    // raster has the stored resolution keeps its scale as stored: carried
    // over, the rounded share would change the scale at every load.
    const bool sameResolution = hx == resolution && hy == resolution;
    if (hx <= 0 || hy <= 0 || image.fitToFrame || sameResolution) {
        image.resolution = resolution;
        image.xScale = xScale;
        image.yScale = yScale;
        image.customScale = scaled;
        return;
    }
    // 64 bits: a file may store any resolution and scale.
    const int64_t x = (int64_t{resolution} * xScale + kDotsPerInch / 2) / kDotsPerInch;
    const int64_t y = (int64_t{resolution} * yScale + kDotsPerInch / 2) / kDotsPerInch;
    if (x == kNaturalScale && y == kNaturalScale) {
        image.customScale = 0;
        return;
    }
    image.xScale = static_cast<uint16_t>(std::clamp<int64_t>(x * kDotsPerInch / hx, 0, 0xFFFF));
    image.yScale = static_cast<uint16_t>(std::clamp<int64_t>(y * kDotsPerInch / hy, 0, 0xFFFF));
    image.resolution = static_cast<uint16_t>(std::min(hx, hy));
    image.customScale = 1;
}

}  // namespace

bool AttachLoadedLogo(CDravikDoc& doc, CFormLogo& logo, const CString& path, uint32_t colour)
{
    // A damaged file may store any count; only quarter turns 0..3 exist.
    const uint32_t turns = logo.turnToDo % 4;
    const uint16_t width = logo.logoWidth;
    const uint16_t height = logo.logoHeight;
    const value_unit x = logo.xPos;
    const value_unit y = logo.yPos;
    const uint8_t inked = logo.inkColoured;
    const uint32_t fontMode = logo.logoOrientation;
    // Attached unturned, in the page's orientation.
    logo.turnToDo = 0;
    logo.logoOrientation = doc.GetFontModeFlags() & 3;
    if (!doc.AttachLogoFile(&logo, logo.logoName, path, logo.logoKind, 0, false))
        return false;  // it left the form
    logo.xPos = x;
    logo.yPos = y;
    while (logo.turnToDo != turns) {
        logo.logoImage->Rotate90(false);
        ++logo.quarterTurns;
        RotateRecordQuarterTurn(logo);
    }
    if (inked && logo.logoImage->SetInkPaletteEntry(static_cast<COLORREF>(colour), false))
        logo.inkColoured = 1;
    logo.logoOrientation = fontMode;
    logo.logoWidth = width;
    logo.logoHeight = height;
    logo.CalcBounds(doc);
    if (logo.NormalizeBounds(doc) == 1) {
        doc.RemoveLogo(&logo);
        doc.SetModifiedFlag(true);
        return false;
    }
    return true;
}

bool AttachLoadedImage(CDravikDoc& doc, CFormImage& image, const CString& path, int32_t shadeIndex,
                       uint32_t shadeColour)
{
    const value_unit x = image.xPos;
    const value_unit y = image.yPos;
    const uint16_t resolution = image.resolution;
    const uint16_t xScale = image.xScale;
    const uint16_t yScale = image.yScale;
    const uint8_t scaled = image.customScale;
    if (!doc.AttachImageFile(&image, path, image.imageKind, 0, false))
        return false;  // reported; it left the form
    image.xPos = x;
    image.yPos = y;
    if (image.imageHolder) {
        // The raster turns with the image against the page's quarter.
        const uint32_t turns = (image.orientation + 4 - (doc.GetFontModeFlags() & 3)) % 4;
        if (turns != 0 && IsTurnedRasterImageKind(image.imageKind))
            image.imageHolder->RotateByAngle(static_cast<int>(turns) * 9000);
        platform::RasterImage& raster = image.imageHolder->bitmap;
        if (shadeIndex >= 0 && shadeIndex < raster.PaletteSize()) {
            const RGBQUAD quad = platform::MakeQuad(static_cast<COLORREF>(shadeColour));
            raster.PutColors(shadeIndex, std::span<const RGBQUAD>(&quad, 1));
        }
        CarryStoredScale(image, resolution, xScale, yScale, scaled);
    }
    image.CalcBounds(doc);
    if (image.NormalizeBounds(doc) == 1) {
        doc.RemoveImage(&image);
        doc.SetModifiedFlag(true);
        return false;
    }
    return true;
}
