/*
 * Answers questions about an object of any kind by looking up the behaviour registered for its
 * kind code and passing the call on. A code without a behaviour gives false, null or 0.
 */
#include "model/FormObjectAccess.h"

#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "model/Grids.h"
#include "core/MilliDotsToDots.h"

bool DocumentHoldsObject(const OrvexDoc_struct& doc, const CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    // The object is passed on as a bare address, neither null-checked nor dereferenced here, as it
    // may already be deleted.
    return behaviour && behaviour->HeldBy(doc, object);
}

RECT* DisplayRectOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? &behaviour->DisplayRect(*object) : nullptr;
}

uint8_t* GroupNumberOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? &behaviour->GroupNumber(*object) : nullptr;
}

int GridNumberOf(const CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    // A null object gives 0 too, which is also a valid grid number, so callers cannot tell these
    // cases apart.
    return object && behaviour ? behaviour->GridNumber(*object) : 0;
}

POINT GridOriginDots(OrvexDoc_struct& doc, int grid)
{
    const GridOriginValue origin = GridOrigin(doc, grid);
    return {MilliDotsToDots(origin.x), MilliDotsToDots(origin.y)};
}
