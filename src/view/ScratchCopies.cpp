// The document's scratch copies of the selection: the state an object had
// when a drag started, which a cancelled drag and the bounds routines read.

#include "media/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectKind.h"
#include "view/CDravikView.h"

namespace {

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
    if (!source) {
        target.reset();
        return;
    }
    auto copy = std::make_unique<CImageSuper>(&doc);
    if (copy->CopyImage(source))
        target = std::move(copy);
}

}  // namespace

void CDravikView::SaveDragStartCopy(CDravikDoc& doc)
{
    CObject* object = selectedObject;
    if (!object)
        return;
    WorkingCopies& copies = doc.Working;
    const bool copyDrag = editMode == 1;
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
        if (copyDrag)
            ScratchCopiesTakePicture(doc, copy.logoImage, logo.logoImage.get());
        break;
    }
    case KindImage: {
        const auto& image = static_cast<const CFormImage&>(*object);
        CFormImage& copy = ScratchCopiesSlot(copies.image);
        copy.AssignFrom(image);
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
