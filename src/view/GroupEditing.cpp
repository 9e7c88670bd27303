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

void RecomputeMemberBounds(CDravikDoc& doc, CObject* object, int kind)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->FitBounds(doc, *object, BoundsPass::Moved);
}
