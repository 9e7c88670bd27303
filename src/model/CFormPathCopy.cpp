// Copying a path onto another and comparing two paths.

#include <algorithm>
#include <cstring>

#include "model/CDravikDoc.h"
#include "model/CFormPath.h"
#include "model/ConditionElementArrays.h"
#include "model/ShapeComparison.h"

bool ArePathPointsEqual(CDravikDoc& doc, const path_point& a, const path_point& b)
{
    if (!SameShapeValue(doc, a.x, b.x) || !SameShapeValue(doc, a.y, b.y) || a.kind != b.kind)
        return false;
    // Kind 0 is the custom corner here, drawn by its own distance: only a
    // corner that is never rounded leaves its further values aside.
    return a.kind == CornerNone || (a.rounded == b.rounded && a.distance == b.distance);
}

void CFormPath::AssignFrom(CDravikDoc& doc, const CFormPath& source)
{
    AssignShapeFrom(*this, source);
    // The bounds are worked out after the copy, since they come from the copied points. This can
    // also drop repeated neighbours, so the target may end up with fewer points than the source.
    NormalizeBounds(doc, false);
}

namespace {

// Once a has conditions, a differing pen is passed over here. b need not have them at this point:
// IsSameAs compares hasConditions on both sides further down, so a mixed pair still fails.
bool SamePathPen(const CFormPath& a, const CFormPath& b, CDravikDoc& doc)
{
    // A conditional path takes its look from its conditions.
    if (a.hasConditions)
        return true;
    if (a.lineStyle != b.lineStyle || a.width != b.width || a.fillPattern != b.fillPattern ||
        a.shadePercent != b.shadePercent || a.filled != b.filled || !SameShapeColour(doc, a.penColour, b.penColour))
        return false;
    // The filled flags are equal by now, so a's flag speaks for both; unfilled paths may differ in
    // their fill colour.
    return !a.filled || SameShapeColour(doc, a.fillColour, b.fillColour);
}

bool SamePathPoints(const CFormPath& a, const CFormPath& b, CDravikDoc& doc)
{
    // The sizes go first because std::equal reads as many points from b as a has. Order counts:
    // the same outline begun at another point is different.
    return a.points.size() == b.points.size() &&
           std::equal(a.points.begin(), a.points.end(), b.points.begin(),
                      [&doc](const path_point& p, const path_point& q) { return ArePathPointsEqual(doc, p, q); });
}

}  // namespace

bool CFormPath::IsSameAs(const CFormPath& other, CDravikDoc& doc, bool skipIdentity) const
{
    if (!SameShapeRect(displayRect, other.displayRect))
        return false;
    // Mode and axis matter just when there are repetitions. Reading this path's count is enough,
    // as the counts themselves are compared below.
    if (repeats.count != 0 && (repeats.mode != other.repeats.mode || repeats.axis != other.repeats.axis))
        return false;
    if (!std::equal(std::begin(unitCodes), std::end(unitCodes), std::begin(other.unitCodes)))
        return false;
    if (!SamePathPen(*this, other, doc))
        return false;
    if (backgroundPlane != other.backgroundPlane || groupNumber != other.groupNumber || closed != other.closed ||
        cornerSetting1 != other.cornerSetting1 || cornerSetting2 != other.cornerSetting2 ||
        settingC != other.settingC || settingD != other.settingD || settingE != other.settingE ||
        settingF != other.settingF || settingG != other.settingG || settingH != other.settingH ||
        repeats.count != other.repeats.count || gridNumber != other.gridNumber || suppressed != other.suppressed)
        return false;
    // With skipIdentity two separate objects can match by content; IsSameForOutput asks for that.
    if (!skipIdentity && (objectNumber != other.objectNumber || stackingNumber != other.stackingNumber ||
                          drawingOrder != other.drawingOrder || placementWord != other.placementWord))
        return false;
    if (hasConditions != other.hasConditions)
        return false;
    if (!SameShapeValue(doc, repeats.stepX, other.repeats.stepX) ||
        !SameShapeValue(doc, repeats.stepY, other.repeats.stepY))
        return false;
    if (!SamePathPoints(*this, other, doc))
        return false;
    // Compares the attachment byte for byte, so a member added to its type counts here too.
    if (std::memcmp(&attachment, &other.attachment, sizeof attachment) != 0 ||
        !CompareConditionElements(conditions, other.conditions))
        return false;
    return SameRepeatLists(doc, repeats, other.repeats);
}
