// The document's scratch copies of the selection: the state an object had
// when a drag started, which a cancelled drag and the bounds routines read.

#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "model/FormObjectKind.h"
#include "model/PendingCopyMarks.h"
#include "view/EditFinish.h"
#include "view/CDravikView.h"

namespace {

// Copies form objects, either through the scratch slots in doc.Working, one for each kind, or
// straight from a live object. SaveDragStartCopy fills the slot of the selected kind; after that
// RestoreFromScratchCopy can write the state back into an object, or DuplicateScratchObject can
// make a new form object from it. CopyObjectOfKind works without the slots and serves the group
// functions, which copy member by member. New objects keep the object and stacking numbers the
// document gave them. The kind passed along decides the casts, so it must match the object's real
// type.
template <typename T>
T& ScratchCopiesSlot(std::unique_ptr<T>& slot)
{
    if (!slot)
        slot = std::make_unique<T>();
    return *slot;
}

// A copy drag places a new picture object from the scratch copy, so the
// copy carries the picture too.
void ScratchCopiesTakePicture(CDravikDoc& doc, std::unique_ptr<CImageSuper>& target, const CImageSuper* source)
{
    // No source picture empties the target, so a picture from an earlier copy does not stay
    // behind.
    if (!source) {
        target.reset();
        return;
    }
    // The target is replaced only once CopyImage has succeeded. CopyObjectOfKind empties its
    // target before the call, so a failed copy there leaves the new image without a picture.
    auto copy = std::make_unique<CImageSuper>(&doc);
    if (copy->CopyImage(source))
        target = std::move(copy);
}

}  // namespace

// Saves the selected object into the slot of its kind. It has to run before the drag changes the
// object, and editMode must already be CopyDrag if the picture is to be copied as well. Slots of
// other kinds keep what they held, and with nothing selected no slot changes.
void CDravikView::SaveDragStartCopy(CDravikDoc& doc)
{
    CObject* object = selectedObject;
    if (!object)
        return;
    WorkingCopies& copies = doc.Working;
    const bool copyDrag = editMode == EditMode::CopyDrag;
    switch (selectedKind) {
    case KindLine:
        ScratchCopiesSlot(copies.line).AssignFrom(static_cast<const CFormLine&>(*object), true);
        break;
    case KindBox:
        ScratchCopiesSlot(copies.box).AssignFrom(static_cast<const CFormBox&>(*object));
        break;
    case KindCircle:
        ScratchCopiesSlot(copies.circle).AssignFrom(static_cast<const CFormCircle&>(*object));
        break;
    case KindPath:
        ScratchCopiesSlot(copies.path).AssignFrom(doc, static_cast<const CFormPath&>(*object));
        break;
    case KindDataBox:
        ScratchCopiesSlot(copies.dataBox).AssignFrom(static_cast<const CFormDataBox&>(*object), true);
        break;
    case KindText:
        ScratchCopiesSlot(copies.text).AssignFrom(static_cast<const CFormText&>(*object));
        break;
    case KindLogo: {
        const auto& logo = static_cast<const CFormLogo&>(*object);
        CFormLogo& copy = ScratchCopiesSlot(copies.logo);
        copy.AssignFrom(logo);
        // Only a copy drag needs the picture, because DuplicateScratchObject hands it to the new
        // logo. RestoreFromScratchCopy leaves the object's own picture in place, so other drags
        // are spared the cost of copying it.
        if (copyDrag)
            ScratchCopiesTakePicture(doc, copy.logoImage, logo.logoImage.get());
        break;
    }
    case KindImage: {
        const auto& image = static_cast<const CFormImage&>(*object);
        CFormImage& copy = ScratchCopiesSlot(copies.image);
        copy.AssignFrom(image);
        // As with logos, the picture is copied only when a new image may be made from the slot.
        if (copyDrag)
            ScratchCopiesTakePicture(doc, copy.imageHolder, image.imageHolder.get());
        break;
    }
    case KindDDGraph:
        ScratchCopiesSlot(copies.graph).AssignFrom(static_cast<const CFormDDGraph&>(*object));
        break;
    case KindOmr:
        ScratchCopiesSlot(copies.omr).AssignFrom(static_cast<const CFormOMR&>(*object));
        break;
    default:
        break;
    }
}

namespace {

// The copy keeps the numbers the form gave it, not those of the original.
template <typename T, typename Assign>
CObject* ScratchCopiesAdd(T* added, const std::unique_ptr<T>& scratch, Assign assign)
{
    if (!added)
        return nullptr;
    // The numbers are read before the assignment and written back after it. If the document gave
    // the new object number 12 and the scratch copy carries 5, the result is still 12, so the
    // original and its copy do not end up sharing a number.
    const uint16_t number = added->objectNumber;
    const uint16_t stacking = added->stackingNumber;
    assign(*added, *scratch);
    added->objectNumber = number;
    added->stackingNumber = stacking;
    return added;
}

}  // namespace

// Makes a new form object from the scratch copy of the given kind. Null comes back when the slot
// is empty, the document adds no object or the kind has no case here.
CObject* CDravikView::DuplicateScratchObject(CDravikDoc& doc, int kind)
{
    WorkingCopies& copies = doc.Working;
    switch (kind) {
    case KindLine:
        // The slot is tested before AddNewLine is called; the other way round, an empty slot would
        // leave a blank line in the form. The other kinds keep the same order.
        if (!copies.line)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewLine(1), copies.line,
                                [](CFormLine& to, const CFormLine& from) { to.AssignFrom(from, true); });
    case KindBox:
        if (!copies.box)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewBox(1), copies.box,
                                [](CFormBox& to, const CFormBox& from) { to.AssignFrom(from); });
    case KindCircle:
        if (!copies.circle)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewCircle(1), copies.circle,
                                [](CFormCircle& to, const CFormCircle& from) { to.AssignFrom(from); });
    case KindPath:
        if (!copies.path)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewPath(1), copies.path,
                                [&doc](CFormPath& to, const CFormPath& from) { to.AssignFrom(doc, from); });
    case KindText:
        if (!copies.text)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewText(1), copies.text,
                                [](CFormText& to, const CFormText& from) { to.AssignFrom(from); });
    case KindDataBox:
        if (!copies.dataBox)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewDataBox(1), copies.dataBox,
                                [](CFormDataBox& to, const CFormDataBox& from) { to.AssignFrom(from, true); });
    case KindLogo:
        if (!copies.logo)
            return nullptr;
        // The picture the press copied goes to the new logo.
        return ScratchCopiesAdd(doc.AddNewLogo(1), copies.logo, [](CFormLogo& to, CFormLogo& from) {
            // The scratch copy comes in as a non-const reference because its picture is moved out,
            // not copied. The slot then holds no picture, so a second duplicate needs a new
            // SaveDragStartCopy first. The move follows AssignFrom, so it settles which picture
            // the new logo owns.
            to.AssignFrom(from);
            to.logoImage = std::move(from.logoImage);
        });
    case KindImage:
        if (!copies.image)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewImage(1), copies.image, [](CFormImage& to, CFormImage& from) {
            // The picture is moved out of the slot here too, so it serves one new image for each
            // save.
            to.AssignFrom(from);
            to.imageHolder = std::move(from.imageHolder);
        });
    case KindOmr:
        if (!copies.omr)
            return nullptr;
        return ScratchCopiesAdd(doc.AddNewOmrField(1), copies.omr,
                                [](CFormOMR& to, const CFormOMR& from) { to.AssignFrom(from); });
    default:
        return nullptr;
    }
}

// Writes the saved state back into an existing object. The slot is only read, so the same state
// can be restored again. The numbers are not set aside as they are for new objects: the scratch
// copy is expected to come from this very object. An empty slot leaves the object as it is.
void CDravikView::RestoreFromScratchCopy(CDravikDoc& doc, int kind, CObject* object)
{
    if (!object)
        return;
    WorkingCopies& copies = doc.Working;
    // The object keeps its own pictures; only its state comes back.
    switch (kind) {
    case KindLine:
        if (copies.line)
            static_cast<CFormLine&>(*object).AssignFrom(*copies.line, true);
        break;
    case KindBox:
        if (copies.box)
            static_cast<CFormBox&>(*object).AssignFrom(*copies.box);
        break;
    case KindCircle:
        if (copies.circle)
            static_cast<CFormCircle&>(*object).AssignFrom(*copies.circle);
        break;
    case KindPath:
        if (copies.path)
            static_cast<CFormPath&>(*object).AssignFrom(doc, *copies.path);
        break;
    case KindText:
        if (copies.text)
            static_cast<CFormText&>(*object).AssignFrom(*copies.text);
        break;
    case KindDataBox:
        if (copies.dataBox)
            static_cast<CFormDataBox&>(*object).AssignFrom(*copies.dataBox, true);
        break;
    case KindLogo:
        if (copies.logo)
            static_cast<CFormLogo&>(*object).AssignFrom(*copies.logo);
        break;
    case KindImage:
        if (copies.image)
            static_cast<CFormImage&>(*object).AssignFrom(*copies.image);
        break;
    case KindOmr:
        if (copies.omr)
            static_cast<CFormOMR&>(*object).AssignFrom(*copies.omr);
        break;
    default:
        break;
    }
}

namespace {

// The counterpart of ScratchCopiesAdd for a live source. The source is const, so an assign
// function cannot move a picture out of it and has to make its own copy.
template <typename T, typename Assign>
CObject* ScratchCopiesOfSource(T* added, const CObject& source, Assign assign)
{
    if (!added)
        return nullptr;
    // As in ScratchCopiesAdd, the numbers given by the document outlast the assignment.
    const uint16_t number = added->objectNumber;
    const uint16_t stacking = added->stackingNumber;
    assign(*added, static_cast<const T&>(source));
    added->objectNumber = number;
    added->stackingNumber = stacking;
    return added;
}

}  // namespace

// Adds a copy of the source to the document and returns it, or null when nothing was added. Only
// images look at `modify`, which selects the argument of AddNewImage; the other kinds pass 0.
CObject* CDravikView::CopyObjectOfKind(CDravikDoc& doc, int kind, const CObject& source, bool modify)
{
    switch (kind) {
    case KindLine:
        return ScratchCopiesOfSource(doc.AddNewLine(0), source,
                                     [](CFormLine& to, const CFormLine& from) { to.AssignFrom(from, true); });
    case KindBox:
        return ScratchCopiesOfSource(doc.AddNewBox(0), source,
                                     [](CFormBox& to, const CFormBox& from) { to.AssignFrom(from); });
    case KindCircle:
        return ScratchCopiesOfSource(doc.AddNewCircle(0), source,
                                     [](CFormCircle& to, const CFormCircle& from) { to.AssignFrom(from); });
    case KindPath:
        return ScratchCopiesOfSource(doc.AddNewPath(0), source,
                                     [&doc](CFormPath& to, const CFormPath& from) { to.AssignFrom(doc, from); });
    case KindDataBox:
        return ScratchCopiesOfSource(doc.AddNewDataBox(0), source,
                                     [](CFormDataBox& to, const CFormDataBox& from) { to.AssignFrom(from, true); });
    case KindText:
        return ScratchCopiesOfSource(doc.AddNewText(0), source,
                                     [](CFormText& to, const CFormText& from) { to.AssignFrom(from); });
    case KindImage:
        return ScratchCopiesOfSource(doc.AddNewImage(modify ? 1 : 0), source,
                                     [&doc](CFormImage& to, const CFormImage& from) {
                                         to.AssignFrom(from);
                                         // The copy holds its own picture.
                                         to.imageHolder.reset();
                                         if (!from.imageHolder)
                                             return;
                                         // Running out of memory here costs only the picture: the
                                         // error is reported, and the new image stays in the form
                                         // with its state and an empty holder.
                                         try {
                                             ScratchCopiesTakePicture(doc, to.imageHolder, from.imageHolder.get());
                                         } catch (const std::bad_alloc&) {
                                             to.imageHolder.reset();
                                             ReportOutOfMemory(u"DIB image");
                                         }
                                     });
    default:
        return nullptr;  // logos, graphs and OMR marks are not copied
    }
}

// Copies the members in two passes and returns the copies in the order they were made, which can
// differ from the group's. For a line, a marked text and a marked logo, the first pass copies the
// text and skips the logo, the second copies the line, and the result is text, line. If the marks
// cannot be allocated, nothing is copied and the list is empty.
std::vector<s_FormArrayElements> CDravikView::CopyGroupMembers(CDravikDoc& doc,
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
        // Kinds that CopyObjectOfKind does not copy give null and are left out, so the result can
        // be shorter than the group.
        if (CObject* copy = CopyObjectOfKind(doc, member.kind, *member.object, false))
            copies.push_back({copy, member.kind});
    };
    // Marked members go first; their logos and graphs are left out.
    for (int i = 0; i < members.GetSize(); ++i) {
        const s_FormGroupElements& member = members[i];
        if (!IsFirstPassCopyMember(member.kind, member.object))
            continue;
        // The mark is set before the kind is tested, so a marked member that is not copied here is
        // not picked up by the second pass either.
        marked[static_cast<size_t>(i)] = 1;
        if (member.kind == KindDataBox || member.kind == KindText || member.kind == KindImage)
            copyMember(member);
    }
    for (int i = 0; i < members.GetSize(); ++i)
        if (!marked[static_cast<size_t>(i)])
            copyMember(members[i]);
    return copies;
}

// Returns true when at least one copy had to be detached, not when copies were made: a group
// without attached members is duplicated and still gives false.
bool CDravikView::DuplicateGroupMembers(CDravikDoc& doc)
{
    // The members as they are now: the copies join the form, not the group.
    const OCArray<s_FormGroupElements> members = doc.GroupMembers[0];
    bool setLoose = false;
    // CopyGroupMembers finishes before the loop starts, so all copies exist before the first one
    // is detached.
    for (const s_FormArrayElements& copy : CopyGroupMembers(doc, members)) {
        if (IsObjectAttached(copy.kind, copy.object)) {
            // The container moves away with the group; the copy stays.
            DetachObject(copy.kind, copy.object);
            setLoose = true;
        }
    }
    return setLoose;
}
