// Copying a box onto another and comparing two boxes.

#include <algorithm>
#include <cstring>

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/ConditionElementArrays.h"
#include "model/ShapeComparison.h"

void CFormBox::AssignFrom(const CFormBox& source)
{
    AssignShapeFrom(*this, source);
}

// Returns at the first difference. displayRect must be up to date in both boxes, since it is
// compared as it stands. The locked, suppressed and template flags, objectRect and ownLook play no
// part.
bool CFormBox::IsSameAs(const CFormBox& other, CDravikDoc& doc, bool skipIdentity) const
{
    if (!SameShapeRect(displayRect, other.displayRect))
        return false;
    // Mode and axis mean nothing without repeats. Testing this box's count is enough, because the
    // counts themselves are compared further down.
    if (repeats.count != 0 && (repeats.mode != other.repeats.mode || repeats.axis != other.repeats.axis))
        return false;
    if (!std::equal(std::begin(unitCodes), std::end(unitCodes), std::begin(other.unitCodes)))
        return false;
    // Only this box's flag is tested here; another box with a different flag is still rejected
    // below.
    if (!hasConditions) {
        // A conditional box takes its look from its conditions.
        if (lineStyle != other.lineStyle || borderWidth != other.borderWidth || areaMask != other.areaMask ||
            !SameShapeColour(doc, lineColour, other.lineColour) || filled != other.filled)
            return false;
        // The filled flags are equal by now, so a fill colour that neither box uses is ignored.
        if (filled && !SameShapeColour(doc, fillColour, other.fillColour))
            return false;
    }
    if (backgroundPlane != other.backgroundPlane || groupNumber != other.groupNumber ||
        cornerMask != other.cornerMask || diagonals != other.diagonals || radius != other.radius ||
        repeats.count != other.repeats.count || gridNumber != other.gridNumber || omrTag != other.omrTag)
        return false;
    // Identity also covers the drawing order and the placement word.
    if (!skipIdentity && (objectNumber != other.objectNumber || stackingNumber != other.stackingNumber ||
                          drawingOrder != other.drawingOrder || placementWord != other.placementWord))
        return false;
    if (hasConditions != other.hasConditions || std::memcmp(&attachment, &other.attachment, sizeof attachment) != 0)
        return false;
    if (!CompareConditionElements(conditions, other.conditions))
        return false;
    // The percentage counts only for pattern 7: two fills of pattern 3 with 10 and 20 percent are
    // the same.
    for (int i = 0; i < 4; ++i) {
        if (fills[i].pattern != other.fills[i].pattern ||
            (fills[i].pattern == 7 && fills[i].percent != other.fills[i].percent))
            return false;
    }
    // The steps are compared even when the box has no repeats.
    const value_unit* mine[] = {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY};
    const value_unit* theirs[] = {&other.x, &other.y, &other.width, &other.height, &other.repeats.stepX,
                                  &other.repeats.stepY};
    for (size_t i = 0; i < std::size(mine); ++i) {
        if (!SameShapeValue(doc, *mine[i], *theirs[i]))
            return false;
    }
    return SameRepeatLists(doc, repeats, other.repeats);
}
