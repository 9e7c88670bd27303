// The group moved by an offset, as the ribbon's x and y boxes move it: the
// free members first, then the attached ones placed in their containers again.

#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/PageCellImagePlacement.h"
#include "model/PositionAttachedText.h"
#include "model/ScopedGrid.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"
#include "view/GroupEditing.h"
#include "view/ViewClipboard.h"

namespace {

// Texts and data boxes in a cell or tied to a shape, images placed in one.
bool GroupMoveByAttached(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour && behaviour->PlacedAfterGroupMove(*object);
}

void GroupMoveByShift(CDravikDoc& doc, value_unit& value, int32_t by)
{
    SetPlainValue(value, ResolveValueUnit(doc, value) + by);
}

}  // namespace

bool ViewKeyboard::MoveGroupBy(CDravikDoc& doc, int32_t dx, int32_t dy, int count)
{
    if (dx == 0 && dy == 0)
        return false;
    // A copy: a re-check may take a member out of the list.
    const OCArray<s_FormGroupElements> members = doc.GroupMembers[0];
    const int n = std::min(count, members.GetSize());
    bool moved = false;
    bool attached = false;
    for (int i = 0; i < n; ++i) {
        CObject* object = members[i].object;
        const int kind = members[i].kind;
        if (!object)
            continue;
        if (GroupMoveByAttached(kind, object)) {
            attached = true;
            continue;
        }
        OffsetFormObject(doc, object, kind, dx, dy);
        RecomputeMemberBounds(doc, object, kind);
        moved = true;
    }
    // The attached members follow once their containers stand where they go.
    for (int i = 0; attached && i < n; ++i) {
        CObject* object = members[i].object;
        const int kind = members[i].kind;
        if (!object || !GroupMoveByAttached(kind, object))
            continue;
        if (IsPictureKind(kind)) {
            auto& image = *static_cast<CFormImage*>(object);
            {
                const ScopedGrid grid(doc, image.gridNumber);
                GroupMoveByShift(doc, image.frameSizeX, dx);
                GroupMoveByShift(doc, image.frameSizeY, dy);
            }
            PositionAttachedImage(doc, image);
        } else {
            auto& text = *static_cast<CFormText*>(object);
            if (text.frameKind != 0) {
                // A text in a cell keeps its place in the moved cell.
                const ScopedGrid grid(doc, text.gridNumber);
                GroupMoveByShift(doc, text.frameX, dx);
                GroupMoveByShift(doc, text.frameY, dy);
                GroupMoveByShift(doc, text.x, dx);
                GroupMoveByShift(doc, text.y, dy);
            }
            PositionAttachedText(doc, text, false, false);
        }
        RecomputeMemberBounds(doc, object, kind);
        moved = true;
    }
    return moved;
}
