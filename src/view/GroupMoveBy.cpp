// The group moved by an offset, as the ribbon's x and y boxes move it: the
// free members first, then the attached ones placed in their containers again.

#include <algorithm>

#include "core/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/PageCellImagePlacement.h"
#include "model/PositionAttachedText.h"
#include "model/ScopedGrid.h"
#include "view/CDravikView.h"
#include "view/ViewClipboard.h"

namespace {

// Sorts the members into the two passes of MoveGroupBy. A data box is read through CFormText, so
// it has to derive from that class. An image counts as attached only at placement 1, and kinds not
// named here go with the free members.
bool GroupMoveByAttached(int kind, const CObject* object)
{
    switch (kind) {
    case KindText:
    case KindDataBox: return static_cast<const CFormText*>(object)->attachment.kind != KindNone;
    case KindImage: return static_cast<const CFormImage*>(object)->placement == 1;
    default: return false;
    }
}

void GroupMoveByBounds(CDravikDoc& doc, CObject* object, int kind)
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
    case KindText:
    case KindDataBox: {
        auto& text = *static_cast<CFormText*>(object);
        text.CalcBounds(doc);
        text.NormalizeBounds(doc, false);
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

// The offset is added to the resolved number and the value keeps its unit: one that resolves to
// 5000, moved by 2000, becomes 7000. Resolving goes through the document, so the caller puts the
// image's grid in force first.
void GroupMoveByShift(CDravikDoc& doc, value_unit& value, int32_t by)
{
    value = value_unit::Resolved(ResolveValueUnit(doc, value) + by, value.Unit());
}

}  // namespace

// Returns whether a member was handled, so a zero offset or an empty group gives false.
bool CDravikView::MoveGroupBy(CDravikDoc& doc, int32_t dx, int32_t dy, int count)
{
    if (dx == 0 && dy == 0)
        return false;
    // A copy: a re-check may take a member out of the list.
    const OCArray<s_FormGroupElements> members = doc.GroupMembers[0];
    // Count is only an upper limit: 5 asked for in a group of 3 walks 3 members.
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
        // The offset changes the stored values, so the bounds have to be worked out after it.
        OffsetFormObject(doc, object, kind, dx, dy);
        GroupMoveByBounds(doc, object, kind);
        moved = true;
    }
    // The attached members follow once their containers stand where they go.
    for (int i = 0; attached && i < n; ++i) {
        CObject* object = members[i].object;
        const int kind = members[i].kind;
        if (!object || !GroupMoveByAttached(kind, object))
            continue;
        // Only an image takes the offset itself, added to its frame sizes before it is placed from
        // them. A text is just placed again, so dx and dy reach it through its container alone.
        if (kind == KindImage) {
            auto& image = *static_cast<CFormImage*>(object);
            {
                const ScopedGrid grid(doc, image.gridNumber);
                GroupMoveByShift(doc, image.frameSizeX, dx);
                GroupMoveByShift(doc, image.frameSizeY, dy);
            }
            PositionAttachedImage(doc, image);
        } else {
            PositionAttachedText(doc, *static_cast<CFormText*>(object), false, false);
        }
        GroupMoveByBounds(doc, object, kind);
        moved = true;
    }
    return moved;
}
