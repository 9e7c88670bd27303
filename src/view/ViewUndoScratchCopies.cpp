// The document's scratch copies of the selection: the state an object had
// when a drag started, which a cancelled drag and the bounds routines read.

#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/PendingCopyMarks.h"
#include "view/EditFinish.h"
#include "view/CDravikView.h"

namespace {

// A copy drag places a new picture object from the scratch copy, so the
// copy carries the picture too.
void ScratchCopiesTakePicture(CDravikDoc& doc, std::unique_ptr<CImageSuper>& target, const CImageSuper* source)
{
    if (!source) {
        target.reset();
        return;
    }
    auto copy = std::make_unique<CImageSuper>(&doc);
    if (copy->CopyImage(source))
        target = std::move(copy);
}

}  // namespace

void ViewUndo::SaveDragStartCopy(CDravikDoc& doc)
{
    CObject* object = view_.selectedObject;
    const FormObjectBehaviour* behaviour = BehaviourOfKind(view_.selectedKind);
    if (!object || !behaviour)
        return;
    CObject& copy = behaviour->ScratchSlot(doc.Working);
    behaviour->CopyInto(doc, copy, *object);
    const bool copyDrag = view_.editMode == EditMode::CopyDrag;
    if (std::unique_ptr<CImageSuper>* picture = behaviour->PictureOf(copy); picture && copyDrag)
        ScratchCopiesTakePicture(doc, *picture, behaviour->ShownPicture(*object));
}

CObject* ViewUndo::DuplicateScratchObject(CDravikDoc& doc, int kind)
{
    // A graph is never placed from its scratch copy.
    const FormObjectBehaviour* behaviour = IsGraphKind(kind) ? nullptr : BehaviourOfKind(kind);
    CObject* scratch = behaviour ? behaviour->ScratchCopy(doc.Working) : nullptr;
    if (!scratch)
        return nullptr;
    CObject* added = behaviour->AddNew(doc, 1);
    if (!added)
        return nullptr;
    // The copy keeps the numbers the form gave it, and takes the picture the
    // press copied.
    behaviour->FillFrom(doc, *added, *scratch);
    if (std::unique_ptr<CImageSuper>* picture = behaviour->PictureOf(*scratch))
        *behaviour->PictureOf(*added) = std::move(*picture);
    return added;
}

void ViewUndo::RestoreFromScratchCopy(CDravikDoc& doc, int kind, CObject* object)
{
    // A graph is never restored from its scratch copy.
    const FormObjectBehaviour* behaviour = IsGraphKind(kind) ? nullptr : BehaviourOfKind(kind);
    if (!object || !behaviour)
        return;
    // The object keeps its own pictures; only its state comes back.
    if (const CObject* scratch = behaviour->ScratchCopy(doc.Working))
        behaviour->CopyInto(doc, *object, *scratch);
}

CObject* ViewUndo::CopyObjectOfKind(CDravikDoc& doc, int kind, const CObject& source, bool modify)
{
    // Logos, graphs and OMR marks are not copied.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->IsFreeObject())
        return nullptr;
    CObject* added = behaviour->AddNew(doc, modify && IsPictureKind(kind) ? 1 : 0);
    if (!added)
        return nullptr;
    behaviour->FillFrom(doc, *added, source);
    // The copy holds its own picture.
    std::unique_ptr<CImageSuper>* picture = behaviour->PictureOf(*added);
    if (!picture)
        return added;
    picture->reset();
    const CImageSuper* from = behaviour->ShownPicture(source);
    if (!from)
        return added;
    try {
        ScratchCopiesTakePicture(doc, *picture, from);
    } catch (const std::bad_alloc&) {
        picture->reset();
        ReportOutOfMemory(u"DIB image");
    }
    return added;
}

std::vector<s_FormArrayElements> ViewUndo::CopyGroupMembers(CDravikDoc& doc,
                                                            const OCArray<s_FormGroupElements>& members)
{
    std::vector<s_FormArrayElements> copies;
    std::vector<uint8_t> marked;
    try {
        marked.assign(static_cast<size_t>(members.GetSize()), 0);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"copying group");
        return copies;
    }
    const auto copyMember = [&doc, &copies](const s_FormGroupElements& member) {
        if (!member.object)
            return;
        if (CObject* copy = CopyObjectOfKind(doc, member.kind, *member.object, false))
            copies.push_back({copy, member.kind});
    };
    // Marked members go first; their logos and graphs are left out.
    for (int i = 0; i < members.GetSize(); ++i) {
        const s_FormGroupElements& member = members[i];
        if (!IsFirstPassCopyMember(member.kind, member.object))
            continue;
        marked[static_cast<size_t>(i)] = 1;
        if (IsTextObjectKind(member.kind) || IsPictureKind(member.kind))
            copyMember(member);
    }
    for (int i = 0; i < members.GetSize(); ++i)
        if (!marked[static_cast<size_t>(i)])
            copyMember(members[i]);
    return copies;
}

bool ViewUndo::DuplicateGroupMembers(CDravikDoc& doc)
{
    // The members as they are now: the copies join the form, not the group.
    const OCArray<s_FormGroupElements> members = doc.GroupMembers[0];
    bool setLoose = false;
    for (const s_FormArrayElements& copy : CopyGroupMembers(doc, members)) {
        if (IsObjectAttached(copy.kind, copy.object)) {
            // The container moves away with the group; the copy stays.
            DetachObject(copy.kind, copy.object);
            setLoose = true;
        }
    }
    return setLoose;
}
