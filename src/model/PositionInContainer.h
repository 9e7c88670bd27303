#pragma once

// Placing an item (an attached text, image, logo or graph) inside the box or
// circle it is attached to, at one of nine positions.

#include <cstdint>

#include "units/value_unit.h"
#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CFormDataBox;

// Container types whose corners cut into the free area.
inline constexpr int kContainerCircle = 2;
inline constexpr int kContainerRoundedBox = 3;

// What the item is placed in and how. Sizes and the container are dots; the
// container's rectangle is on the page (grid origin included).
struct ContainerPlacement {
    int32_t width = 0;        // of the item
    int32_t height = 0;
    RECT container{};
    int positionCode = 0;     // 0..8: rows top, middle, bottom; columns left, centre, right
    int anchor = 0;           // corner that becomes the position: 0 TL, 1 TR, 2 BR, 3 BL; other keeps it
    int containerType = 0;
    int32_t roundness = 0;    // dots: the circle's radius, or the box's roundness
    int32_t penWidth = 0;     // the container's line, dots
    bool keepInner = false;   // edge positions keep the unshrunk rectangle
    bool repaint = false;     // the container's area is drawn again in the first view
    // With a name the item is checked against the container and reported
    // under that name when it does not fit (richtext/AttachedTextFit.h).
    CString fitName;
    int fitRotation = 0;
    bool fitWaiver = false;
    const CFormDataBox* fitDataBox = nullptr;
};

// The amount (internal units) by which every side of a round container
// moves in: k minus k / sqrt 2, k the radius of a circle or half the
// roundness of a rounded box; 0 for other types.
int32_t InsetRectForRoundContainer(int type, int32_t radius, int32_t roundness);

// Sets x and y to resolved values of the chosen corner, relative to the
// current grid origin.
void PositionInContainer(CDravikDoc& doc, value_unit& x, value_unit& y, const ContainerPlacement& placement);
