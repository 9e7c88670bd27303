#include "view/GroupEditing.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "core/MilliDotsToDots.h"

void SetPlainValue(value_unit& value, int32_t internal)
{
    value.flags = (value.flags & ~1u) | value_unit::kResolved;
    value.value = internal;
}

std::optional<RECT> PathPointBounds(CDravikDoc& doc, const CFormPath& path)
{
    if (path.points.empty())
        return std::nullopt;
    RECT bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const path_point& p : path.points) {
        const int32_t x = MilliDotsToDots(ResolveValueUnit(doc, p.x));
        const int32_t y = MilliDotsToDots(ResolveValueUnit(doc, p.y));
        bounds = {std::min<int32_t>(bounds.left, x), std::min<int32_t>(bounds.top, y),
                  std::max<int32_t>(bounds.right, x), std::max<int32_t>(bounds.bottom, y)};
    }
    return bounds;
}

void RecomputeMemberBounds(CDravikDoc& doc, CObject* object, int kind)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->FitBounds(doc, *object, BoundsPass::Moved);
}
