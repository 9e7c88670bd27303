/*
 * Refits one member's bounds through the behaviour registered for its kind; a kind without a
 * behaviour leaves the member as it is.
 */
#include "view/GroupEditing.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "core/MilliDotsToDots.h"

void RecomputeMemberBounds(CDravikDoc& doc, CObject* object, int kind)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->FitBounds(doc, *object, BoundsPass::Moved);
}
