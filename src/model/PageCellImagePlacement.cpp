/*
 * Finds the dot rectangle of an image's cell, describes it as a container and has the image
 * positioned inside it. PlaceImageInBox runs the whole path and PositionAttachedImage guards it
 * for free images.
 */
#include "model/PageCellImagePlacement.h"

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "core/MilliDotsToDots.h"
#include "model/ScopedGrid.h"

namespace {

constexpr int kPageCellImageCentre = 4;
// The placement type of a circle (the attachment mode of the same name).
constexpr int kPageCellImageCircle = 3;

}  // namespace

CellArea PageCellArea(int32_t originX, int32_t originY, int32_t width, int32_t height, const uint16_t (&borders)[4])
{
    // Only the first two borders count here: an origin of 100000 with a border of 5 starts at 100
    // + 2 = 102, and a width of 200 ends it at 302.
    const int32_t left = MilliDotsToDots(originX) + borders[0] / 2;
    const int32_t top = MilliDotsToDots(originY) + borders[1] / 2;
    return CellArea{left, top, left + width, top + height};
}

ContainerPlacement PageCellContainer(const CellArea& area, int type, int code)
{
    ContainerPlacement placement;
    placement.container = RECT{area.left, area.top, area.right, area.bottom};
    placement.positionCode = code >= 0 && code <= 8 ? code : kPageCellImageCentre;
    if (type == kPageCellImageCircle) {
        placement.containerType = kContainerCircle;
        // The radius is half the width; the height is not consulted.
        placement.roundness = (area.right - area.left) / 2;
    }
    // Any other cell, a rounded one too, places the image in its rectangle.
    return placement;
}

CellArea PlacedCellArea(CDravikDoc& doc, const CFormImage& image)
{
    // Comes first because the lengths and GridOriginX and GridOriginY below depend on the
    // document's current grid.
    const ScopedGrid grid(doc, image.gridNumber);
    return PageCellArea(ResolveValueUnit(doc, image.frameSizeX) + doc.GridOriginX,
                        ResolveValueUnit(doc, image.frameSizeY) + doc.GridOriginY, image.fitWidth, image.fitHeight,
                        image.boxInsets);
}

void PlaceImageInBox(CDravikDoc& doc, CFormImage& image)
{
    const ScopedGrid grid(doc, image.gridNumber);
    // The size used for positioning is read from objectRect, so the bounds must be current before
    // that.
    image.CalcBounds(doc);
    if (!image.fitToFrame) {
        ContainerPlacement placement = PageCellContainer(PlacedCellArea(doc, image), static_cast<int>(image.placement),
                                                         static_cast<int>(image.boxPosition));
        placement.width = image.objectRect.right - image.objectRect.left;
        placement.height = image.objectRect.bottom - image.objectRect.top;
        PositionInContainer(doc, image.xPos, image.yPos, placement);
        // The position may have changed, so the bounds are computed again before they are
        // normalized.
        image.CalcBounds(doc);
    }
    image.NormalizeBounds(doc);
}

void PositionAttachedImage(CDravikDoc& doc, CFormImage& image)
{
    if (image.placement != 0)
        PlaceImageInBox(doc, image);
}
