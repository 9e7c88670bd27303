// Drawing a selected library image: clipped to its crop, scaled or turned
// by quarter turns, placed in its container, and its frame.
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourValues.h"
#include "units/Length.h"

#include <utility>

namespace {


// Draws one image that the caller has already selected in the PDF, and the frame around it.
// Positions and sizes arrive as whole dots and become points just before the library calls.
// Drawing with a crop first saves the graphics state and sets a clipping path, so the caller has
// to load that state again once the image is drawn. Widths and heights are the image's own, before
// any quarter turn; the methods swap them where the turned box matters.
double ImagePoints(int32_t dots) { return Length::FromDots(dots).Points(); }

}  // namespace


// Returns false and leaves x and y untouched when the image has no container or is not placed by
// its own position, so callers fill them with the plain position first.
bool CPDFGenerator::PlaceImageInContainer(const ImagePlacementFields& image, DotPoint origin, double& x, double& y,
                                          int32_t width, int32_t height) const
{
    if (image.container.kind == 0 || image.container.positionMode != ImageContainer::kPlacedByOwnPosition)
        return false;
    // Works on a copy, since shifting the container by the origin must not change the image's own
    // fields.
    ImageContainer container = image.container;
    container.x += origin.x;
    container.y += origin.y;
    int32_t left = 0, top = 0;
    PlaceRectInContainer(left, top, width, height, container);
    x = ImagePoints(left + imageDrawingOrigin.x);
    y = ImagePoints(top + imageDrawingOrigin.y);
    return true;
}

void CPDFGenerator::ClipToImageArea(const CropInsets& insets, DotPoint position, int32_t width, int32_t height)
{
    // This save has no matching load here; whoever asks for the clip must call DPLLoadState
    // exactly once afterwards. With position.x 100, width 600 and insets of 50 left and 30 right,
    // the clip runs from 150 to 670 dots.
    pdf_.DPLSaveState();
    const double left = ImagePoints(position.x + insets.left);
    const double top = ImagePoints(position.y + insets.top);
    const double right = ImagePoints(position.x + width - insets.right);
    const double bottom = ImagePoints(position.y + height - insets.bottom);
    pdf_.DPLStartPath(left, top);
    pdf_.DPLAddLineToPath(right, top);
    pdf_.DPLAddLineToPath(right, bottom);
    pdf_.DPLAddLineToPath(left, bottom);
    pdf_.DPLClosePath();
    pdf_.DPLSetClippingPath();
}

int CPDFGenerator::DrawImageScaledClipped(int32_t width, int32_t height, const CropInsets& insets, double x, double y,
                                          double scale)
{
    if (insets.Any())
        ClipToImageArea(insets, DotPoint{Length::FromPoints(x).Dots(), Length::FromPoints(y).Dots()}, width, height);
    // A scale of 0 means stretch to the given width and height; another value ignores them and
    // lets the scale decide the size.
    if (scale == 0)
        return pdf_.DPLDrawImage(x, y, ImagePoints(width), ImagePoints(height));
    return pdf_.DPLDrawScaledImage(x, y, scale);
}

int CPDFGenerator::DrawRotatedImageAt(const ImagePlacementFields* image, DotPoint position, int32_t width,
                                      int32_t height, int rotation)
{
    struct Anchor {
        int32_t dx, dy;
        double angle;
    };
    // The anchor is the offset from the box's top left corner to the point the library turns the
    // image about. A 600 by 400 image with rotation 3 fills a box 400 wide and 600 high, and its
    // anchor {400, 600} is that box's bottom right corner.
    Anchor anchor{width, 0, 360};
    switch (rotation) {
    case 1: anchor = {0, 0, 270}; break;
    case 2: anchor = {width, 0, 180}; break;
    case 3: anchor = {height, width, 90}; break;
    default: break;
    }
    double x = ImagePoints(position.x), y = ImagePoints(position.y);
    if (image != nullptr) {
        // The container must fit the box as it appears on the page, so the sides are swapped for
        // the two quarter turns that lay the image on its side.
        const bool turned = rotation == 1 || rotation == 3;
        double placedX = 0, placedY = 0;
        if (PlaceImageInContainer(*image, DotPoint{}, placedX, placedY, turned ? height : width,
                                  turned ? width : height)) {
            x = placedX;
            y = placedY;
        }
    }
    return pdf_.DPLDrawRotatedImage(x + ImagePoints(anchor.dx), y + ImagePoints(anchor.dy), ImagePoints(width),
                                    ImagePoints(height), anchor.angle);
}

int CPDFGenerator::DrawImageRotatedClipped(const ImagePlacementFields& image, DotPoint position, int32_t width,
                                           int32_t height, const CropInsets& insets, int rotation)
{
    if (insets.Any())
        ClipToImageArea(insets, position, width, height);
    return DrawRotatedImageAt(&image, position, width, height, rotation);
}

void CPDFGenerator::DrawImageFrame(DotPoint position, int32_t width, int32_t height, int16_t frameWidth,
                                   int32_t frameStyle, int rotation, bool noFrame, int slot)
{
    if (noFrame || frameStyle == 3)
        return;
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    int tint = 0, attribute = 0;
    GetDocColorSlotValue(*doc_, slot, tint, attribute);
    // When separations are suppressed, a white frame with a tint is left out, and the line width
    // is cleared instead of set.
    if (separationSuppress && tint > 0 && IsWhiteColorValue(value, cmyk)) {
        ClearLineWidth();
        return;
    }
    SetStrokeColor(value, cmyk, tint, attribute);
    SetLineWidthDots(frameWidth);
    // The dash pattern is sent only when the style differs from the one remembered in state, which
    // must therefore be updated with it.
    if (frameStyle != state.dashStyle) {
        SetDashStyle(frameWidth, frameStyle);
        state.dashStyle = frameStyle;
    }
    pdf_.DPLSetLineCap(0);
    // Without a width no box is drawn, but the colour, line width and dash set above stay in
    // force.
    if (frameWidth <= 0)
        return;
    if (rotation == 1 || rotation == 3)
        std::swap(width, height);
    pdf_.DPLDrawBox(ImagePoints(position.x), ImagePoints(position.y), ImagePoints(width), ImagePoints(height), 0);
}
