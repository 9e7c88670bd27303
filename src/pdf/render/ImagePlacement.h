#pragma once
// What the PDF output reads of an image object to place it, and the sizes
// and container positions shared by placed images and barcode symbols.
// Sizes are 300-dpi dots.
#include <cstdint>

#include "platform/text/CString.h"

class CFormImage;
class CImageSuper;

// Insets cut from an image's rectangle, in dots.
struct CropInsets {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool Any() const { return left != 0 || top != 0 || right != 0 || bottom != 0; }
};

struct DotSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const DotSize&) const = default;
};

// The box, circle or rounded box an image sits in.
struct ImageContainer {
    static constexpr int kPlacedByOwnPosition = 18;
    int kind = 0;          // 0 none, 2 circle, 3 rounded box, others a box
    int position = 0;      // 0..8, top left to bottom right
    bool inset = false;
    int32_t marginX = 0;
    int32_t marginY = 0;
    int32_t x = 0;         // dots on the page
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t radius = 0;
    int positionMode = 0;
};

struct ImagePlacementFields {
    CString displayName;
    CString printName;
    bool printImage = false;
    bool dataDriven = false;
    CString defaultName;      // shown when the file the record names is missing
    uint16_t pdfPage = 0;
    int32_t pixelWidth = 0;   // stored
    int32_t pixelHeight = 0;
    int32_t resolution = 300; // 0 or 300: 300 dpi
    bool scaled = false;
    int32_t xScale = 1000;    // per mille
    int32_t yScale = 1000;
    int32_t targetWidth = 0;
    int32_t targetHeight = 0;
    bool fixedSize = false;
    DotSize box;
    DotSize secondSize;
    bool fileResolution = false;
    int rotation = 0;         // quarter turns
    int freeAngle = 0;        // degrees
    bool flipH = false;
    bool flipV = false;
    int16_t brightness = 0;
    int16_t contrast = 0;
    int16_t sharpen = 0;
    bool invert = false;
    CropInsets crop;
    ImageContainer container;
    DotSize fileSize;         // stored size of the file
    bool textFlow = false;
    const CImageSuper* holder = nullptr;
    // The link or note over the placed image: its texts, kind (0-6), page
    // value and options. A page link (kind 0) needs no text.
    CString linkText;
    CString secondLinkText;
    int linkKind = 5;
    int32_t linkPage = 0;
    int32_t linkOptions = 0;
    // The outline entry (bookmark) of the placed image.
    bool outline = false;
    CString outlineTitle;
    int16_t outlineLevel = 1;
    int16_t outlineStyle = 0;   // bit 0 italic; 2 or more bold
    uint32_t outlineColour = 0; // 0 the library's default
};

// The object keeps no container kind, file-resolution or text flow fields;
// they stay at their defaults.
ImagePlacementFields ImagePlacementFieldsOf(const CFormImage& image);

// The size the image takes on the page.
DotSize GetImageSizeDots(const ImagePlacementFields& image);
// The loaded file's size at 300 dpi, else the stored file size.
DotSize GetImageFileSizeDots(const ImagePlacementFields& image);
// Whether a free rotation angle still has to be drawn turned.
bool RotationNeedsTurn(int angle, int rotationCode);
// Moves x and y (dots) to place a width x height rectangle in the container.
void PlaceRectInContainer(int32_t& x, int32_t& y, int32_t width, int32_t height, const ImageContainer& container);
