/*
 * Finds an object's pending-copy mark through the behaviour registered for its kind, then tests or
 * clears it. A missing object, behaviour or mark counts as unmarked, and clearing then does
 * nothing.
 */
#include "model/FormObjectBehaviour.h"
#include "model/PendingCopyMarks.h"

#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"

namespace {

uint8_t* PendingCopyMarkOf(CObject* object, int kind)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour ? behaviour->CopyPendingMark(*object) : nullptr;
}

}  // namespace

bool IsFirstPassCopyMember(int kind, const CObject* object)
{
    const uint8_t* mark = PendingCopyMarkOf(const_cast<CObject*>(object), kind);
    if (!mark || !*mark)
        return false;
    // This test must precede the cast below, which is valid for data boxes only.
    if (!IsDataBoxKind(kind))
        return true;
    const attachment_block& link = static_cast<const CFormDataBox*>(object)->attachment;
    return link.link2 == 0 || (link.kind != KindBox && link.kind != KindCircle && !IsDataBoxKind(link.kind));
}

void ClearPendingCopyMark(CObject* object, int kind)
{
    if (uint8_t* mark = PendingCopyMarkOf(object, kind))
        *mark = 0;
}
