#include "view/GroupEditing.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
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
    switch (kind) {
    case KindLine: {
        auto& line = *static_cast<CFormLine*>(object);
        line.CalcBounds(doc);
        line.NormalizeBounds(doc, false);
        break;
    }
    case KindBox: {
        auto& box = *static_cast<CFormBox*>(object);
        box.CalcBounds(doc);
        box.NormalizeBounds(doc, false);
        break;
    }
    case KindCircle: {
        auto& circle = *static_cast<CFormCircle*>(object);
        circle.CalcBounds(doc);
        circle.NormalizeBounds(doc, false);
        break;
    }
    case KindPath: static_cast<CFormPath*>(object)->NormalizeBounds(doc, false); break;
    case KindText: {
        auto& text = *static_cast<CFormText*>(object);
        text.CalcBounds(doc);
        text.NormalizeBounds(doc, true);
        break;
    }
    case KindDataBox: {
        auto& box = *static_cast<CFormDataBox*>(object);
        box.CalcBounds(doc);
        box.NormalizeBounds(doc, false);
        break;
    }
    case KindImage: {
        auto& image = *static_cast<CFormImage*>(object);
        image.CalcBounds(doc);
        image.NormalizeBounds(doc);
        break;
    }
    default: break;
    }
}
