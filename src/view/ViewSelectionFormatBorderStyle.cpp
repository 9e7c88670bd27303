// The Border Type and Border Weight menus: the outline style and thickness
// of the selected object or of every member of the edited group.

#include <memory>
#include <vector>

#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectAccess.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/ViewCommandIds.h"
#include "view/ViewMouseHelpers.h"

namespace {

// Sets the outline style and thickness of the selected object, or of the edited group's members,
// and reads them back for the menus' check marks. The command handlers turn a menu id into a
// number for SetBorderStyle or SetBorderThickness. Both save an undo snapshot, collect their
// objects through BorderStyleTargets, write through the behaviour of each kind, and mark the
// document modified if a value differed. Style and thickness affect each other: choosing the
// invisible style sets the thickness to 0, and a picture's style can change with its thickness.
constexpr int kBorderStyleInvisible = 3;
constexpr int kBorderStyleSolid = 0;
// This is a thickness, not a style, in spite of its name: it is assigned to BorderLook::thickness,
// while style 2 means dotted.
constexpr int kBorderStyleHairline = 2;

// The style and thickness of a kind that has a border; none for others.
// A data box keeps no frame style or width (its border commands stand greyed).
std::optional<BorderLook> BorderStyleRead(int kind, const CObject* object)
{
    // An empty result also serves as the test for "has no border". BorderStyleTargets keeps just
    // the objects that give a value, which is why the setters can dereference a later read without
    // checking.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return std::nullopt;
    return behaviour->Border(*object);
}

// The object must not be null, as only the behaviour is checked; objects from BorderStyleTargets
// meet this.
void BorderStyleWrite(int kind, CObject* object, const BorderLook& v)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->SetBorder(*object, v);
}

}  // namespace

namespace {

// The objects a border command changes: the edited group's members with a
// border, or the selected object.
std::vector<s_FormGroupElements> BorderStyleTargets(CDravikDoc& doc, EditMode editMode, int kind, CObject* object)
{
    std::vector<s_FormGroupElements> targets;
    // A group whose members have no borders gives an empty list; it doesn't fall back to the
    // selected object.
    if (editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc.GroupMembers[0])
            if (BorderStyleRead(member.kind, member.object))
                targets.push_back(member);
    } else if (BorderStyleRead(kind, object)) {
        s_FormGroupElements only;
        only.object = object;
        only.kind = kind;
        targets.push_back(only);
    }
    return targets;
}

}  // namespace

void ViewSelectionFormat::SetBorderStyle(int style)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // The snapshot has to precede the loop, which changes the objects in place.
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    bool changed = false;
    CRect area;
    for (const s_FormGroupElements& target : BorderStyleTargets(*doc, view_.editMode, view_.selectedKind, view_.selectedObject)) {
        BorderLook v = *BorderStyleRead(target.kind, target.object);
        // An invisible border made visible again starts as a hairline.
        if (v.style == kBorderStyleInvisible && v.thickness == 0)
            v.thickness = kBorderStyleHairline;
        changed = changed || v.style != style;
        v.style = style;
        if (style == kBorderStyleInvisible)
            v.thickness = 0;
        BorderStyleWrite(target.kind, target.object, v);
        if (const RECT* shown = DisplayRectOf(target.object, target.kind)) {
            CRect r(*shown);
            // The union below takes left as the smaller and right as the larger edge, so a
            // rectangle stored the other way round is put in order first.
            r.NormalizeRect();
            // The first rectangle replaces the empty area, which would otherwise pull the union to
            // (0, 0). After that (100, 100, 200, 150) and (50, 120, 120, 300) give (50, 100, 200,
            // 300), repainted once after the loop.
            area = area.IsRectEmpty() ? r : CRect(std::min(area.left, r.left), std::min(area.top, r.top),
                                                  std::max(area.right, r.right), std::max(area.bottom, r.bottom));
        }
    }
    if (changed)
        doc->SetModifiedFlag(true);
    if (!area.IsRectEmpty()) {
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        view_.InvalidateObjectRect(*dc, &area);
    }
}

// Reads the selected object even while a group is edited, and reports solid when it has no border.
int ViewSelectionFormat::GetSelectedBorderStyle() const
{
    const std::optional<BorderLook> v = BorderStyleRead(view_.selectedKind, view_.selectedObject);
    return v ? v->style : kBorderStyleSolid;
}

void ViewSelectionFormat::SetBorderThickness(int thickness)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    bool changed = false;
    for (const s_FormGroupElements& target : BorderStyleTargets(*doc, view_.editMode, view_.selectedKind, view_.selectedObject)) {
        CObject* object = target.object;
        const int kind = target.kind;
        // Invalidated before and after the change, because the thickness can alter the display
        // rectangle: the first call covers the old extent, the one at the end of the loop the new.
        view_.InvalidateObjectRect(*dc, DisplayRectOf(object, kind));
        BorderLook v = *BorderStyleRead(kind, object);
        changed = changed || v.thickness != thickness;
        // For a picture, an invisible frame of 0 set to 4 becomes solid, and a dotted frame of 4
        // set to 0 becomes invisible. Other kinds keep their style whatever the thickness.
        if (IsPictureKind(kind)) {
            // An image frame's style follows its thickness.
            if (v.thickness == 0 && v.style == kBorderStyleInvisible)
                v.style = kBorderStyleSolid;
            else if (v.thickness != 0 && thickness == 0)
                v.style = kBorderStyleInvisible;
        }
        v.thickness = thickness;
        // The display rectangle again for the new thickness; the objects
        // tied to a line, box or circle follow it.
        BehaviourOfKind(kind)->ApplyBorder(*doc, *object, v, [&](CObject& edited) {
            view_.editFinish.FollowEditedGeometry(*doc, kind, &edited);
        });
        view_.InvalidateObjectRect(*dc, DisplayRectOf(object, kind));
    }
    if (changed)
        doc->SetModifiedFlag(true);
}

// Thickness 2 counts as hairline, 4 as normal and 8 or more as thick; other values, 0 among them,
// are counted nowhere. In a group the results are numbers of members, and a member without a
// border counts as 0. For a single object at most one result is 1.
void ViewSelectionFormat::CountBorderThicknesses(int& hairline, int& normal, int& thick) const
{
    hairline = normal = thick = 0;
    const auto count = [&](int t) {
        if (t == 2)
            ++hairline;
        else if (t == 4)
            ++normal;
        else if (t >= 8)
            ++thick;
    };
    const CDravikDoc* doc = view_.GetDravikDoc();
    if (doc && view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0]) {
            const std::optional<BorderLook> v = BorderStyleRead(member.kind, member.object);
            count(v ? v->thickness : 0);
        }
        return;
    }
    const int t = GetObjectLineWidth(view_.selectedKind, view_.selectedObject);
    if (t == 2)
        hairline = 1;
    else if (t == 4)
        normal = 1;
    else if (t >= 8)
        thick = 1;
}

void ViewSelectionFormat::OnBorderStyleCommand(UINT id)
{
    // The menu's head command acts like its solid entry.
    switch (id) {
    case ID_FORMAT_BORDERSTYLE:
    case ID_BORDER_SOLID: SetBorderStyle(0); break;
    case ID_BORDER_BROKEN: SetBorderStyle(1); break;
    case ID_BORDER_DOTTED: SetBorderStyle(2); break;
    case ID_BORDER_NONE: SetBorderStyle(3); break;
    default: break;
    }
}

void ViewSelectionFormat::OnBorderThicknessCommand(UINT id)
{
    // The head command applies thickness 4, the same as the entry for 4.
    switch (id) {
    case ID_FORMAT_BORDERTHICKNESS:
    case ID_BORDERTHICKNESS_4: SetBorderThickness(4); break;
    case ID_BORDERTHICKNESS_0: SetBorderThickness(0); break;
    case ID_BORDERTHICKNESS_2: SetBorderThickness(2); break;
    case ID_BORDERTHICKNESS_8: SetBorderThickness(8); break;
    default: break;
    }
}

void ViewSelectionFormat::OnUpdateBorderStyle(CCmdUI& cmdUI)
{
    const int style = GetSelectedBorderStyle();
    const int shown = cmdUI.m_nID == ID_BORDER_SOLID ? 0
        : cmdUI.m_nID == ID_BORDER_DOTTED          ? 2
        : cmdUI.m_nID == ID_BORDER_BROKEN          ? 1
                                                    : -1;
    cmdUI.SetCheck(style == shown ? 1 : 0);
}

void ViewSelectionFormat::OnUpdateBorderThickness(CCmdUI& cmdUI)
{
    // Several entries can be checked at once: a group with members of 2, 4 and 0 checks both 2 and
    // 4. The entry for 0 is checked when nothing was counted at all, so here it stays off.
    int hairline = 0, normal = 0, thick = 0;
    CountBorderThicknesses(hairline, normal, thick);
    bool on = false;
    switch (cmdUI.m_nID) {
    case ID_BORDERTHICKNESS_0: on = hairline == 0 && normal == 0 && thick == 0; break;
    case ID_BORDERTHICKNESS_2: on = hairline > 0; break;
    case ID_BORDERTHICKNESS_4: on = normal > 0; break;
    case ID_BORDERTHICKNESS_8: on = thick > 0; break;
    default: break;
    }
    cmdUI.SetCheck(on ? 1 : 0);
}
