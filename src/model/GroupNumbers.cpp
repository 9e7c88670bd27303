/*
 * Clears, reads and hands out the numbers that tie objects into kept groups, reaching each
 * object's number through the behaviour of its kind.
 */
#include "model/GroupNumbers.h"

#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"

void ClearGroupNumber(CDravikDoc& doc, int number)
{
    for (const auto& kind : doc.ObjectLists.Lists())
        for (CObject* object : kind.list.AnyObjects()) {
            // A reference into the object itself, so the assignment below changes the object.
            uint8_t& group = kind.behaviour.GroupNumber(*object);
            if (group == number)
                group = 0;
        }
}

int FirstMemberGroupNumber(const CDravikDoc& doc)
{
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (members.IsEmpty())
        return 0;
    // The selection groups free objects only.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(members[0].kind);
    if (!behaviour || !behaviour->IsFreeObject() || !members[0].object)
        return 0;
    return behaviour->GroupNumber(*members[0].object);
}

int NextGroupNumber(int last)
{
    // 254 gives 255; 255 wraps to 0 and becomes 1.
    const int next = (last + 1) % 256;
    return next == 0 ? 1 : next;
}
