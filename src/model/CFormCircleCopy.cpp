// Copying a circle onto another and comparing two circles.

#include <algorithm>
#include <cstring>

#include "model/CDravikDoc.h"
#include "model/CFormCircle.h"
#include "model/ConditionElementArrays.h"
#include "model/ShapeComparison.h"

void CFormCircle::AssignFrom(const CFormCircle& source)
{
    AssignShapeFrom(*this, source);
}

// Compares the stored dots as well as the values behind them. The template plane, lock and
// suppressed flags do not take part, and a new field counts only once it is named here.
bool CFormCircle::IsSameAs(const CFormCircle& other, CDravikDoc& doc, bool skipIdentity) const
{
    if (!SameShapeRect(displayRect, other.displayRect))
        return false;
    // Mode and axis matter only while there are repeats. A count of 3 against 0 is still caught
    // further down, where the counts are compared.
    if (repeats.count != 0 && (repeats.mode != other.repeats.mode || repeats.axis != other.repeats.axis))
        return false;
    if (!std::equal(std::begin(unitCodes), std::end(unitCodes), std::begin(other.unitCodes)))
        return false;
    // With conditions the circle's own line and fill are not compared. If only one of the two has
    // conditions, the test of hasConditions below tells them apart.
    if (!hasConditions) {
        if (lineStyle != other.lineStyle || width != other.width || sectorMask != other.sectorMask ||
            !SameShapeColour(doc, penColour, other.penColour) || filled != other.filled)
            return false;
        if (filled && !SameShapeColour(doc, fillColour, other.fillColour))
            return false;
    }
    if (backgroundPlane != other.backgroundPlane || groupNumber != other.groupNumber || quarters != other.quarters ||
        diagonals != other.diagonals || repeats.count != other.repeats.count || gridNumber != other.gridNumber)
        return false;
    // Drawing order and placement word count as identity here, so skipIdentity leaves them out
    // along with the two numbers.
    if (!skipIdentity && (objectNumber != other.objectNumber || stackingNumber != other.stackingNumber ||
                          drawingOrder != other.drawingOrder || placementWord != other.placementWord))
        return false;
    if (hasConditions != other.hasConditions || std::memcmp(&attachment, &other.attachment, sizeof attachment) != 0)
        return false;
    if (!CompareConditionElements(conditions, other.conditions))
        return false;
    // The percentage counts only for pattern 7: pattern 3 with 20 and with 40 is the same fill,
    // pattern 7 with 20 and with 40 is not.
    for (int i = 3; i >= 0; --i) {
        if (fills[i].pattern != other.fills[i].pattern ||
            (fills[i].pattern == 7 && fills[i].percent != other.fills[i].percent))
            return false;
    }
    // The two arrays are paired by index, so they must list the values in the same order.
    const value_unit* mine[] = {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY};
    const value_unit* theirs[] = {&other.centreX, &other.centreY, &other.radius, &other.repeats.stepX,
                                  &other.repeats.stepY};
    for (size_t i = 0; i < std::size(mine); ++i) {
        if (!SameShapeValue(doc, *mine[i], *theirs[i]))
            return false;
    }
    if (centreXDots != other.centreXDots || centreYDots != other.centreYDots || radiusDots != other.radiusDots)
        return false;
    return SameRepeatLists(doc, repeats, other.repeats);
}
