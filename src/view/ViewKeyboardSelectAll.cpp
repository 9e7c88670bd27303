// Select All puts every selectable object of the page into the group
// selection; and the small queries other parts ask about the selection and
// the objects of the page.

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "view/CDravikView.h"
#include "view/FeedbackSuppression.h"

namespace {

// Whether an object of a page with these planes counts as shown.
bool SelectAllCounts(bool backgroundShown, bool secureShown, bool background, bool secure, bool countAll)
{
    return backgroundShown || !background || countAll || secureShown || !secure;
}

// Whether the list holds a free object that counts as shown. Texts keep no
// plane bytes, nor pictures a secure byte: they count as outside those
// planes. A data box counts only while data is shown.
bool SelectAllAnyShown(const FormObjectLists::KindList& kind, bool backgroundShown, bool secureShown, bool countAll,
                       bool dataShown)
{
    if (!kind.behaviour.IsFreeObject())
        return false;
    for (CObject* object : kind.list.AnyObjects()) {
        if (kind.behaviour.OwnPlaneOf(*object) == FormObjectBehaviour::OwnPlane::Data) {
            if (dataShown)
                return true;
            continue;
        }
        const uint8_t* plane = kind.behaviour.BackgroundPlane(*object);
        if (SelectAllCounts(backgroundShown, secureShown, plane && *plane != 0, kind.behaviour.OnTemplatePlane(*object),
                            countAll))
            return true;
    }
    return false;
}

}  // namespace

bool ViewKeyboard::HasSelection() const { return view_.HasSelectedKind() && view_.selectedObject != nullptr; }

void ViewKeyboard::OnSelectAll()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || view_.editingInPlace)
        return;
    const POINT origin{doc->GridOriginDotsX, doc->GridOriginDotsY};
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (view_.selectedObject && doc->GroupMembers[0].IsEmpty())
        view_.mouseTracking.DeselectObject(*dc, view_.selectedObject);
    view_.tools.ReturnToSelectTool();
    CFormGroup* group = doc->GetFormGroup();
    if (!group)
        return;
    const SIZE page = view_.mouseTracking.TrackingPageExtent(*doc);
    group->framedArea = {-origin.x, -origin.y, page.cx + origin.x, page.cy + origin.y};
    group->NormalizeBounds(*doc);
    SelectObjectsInRect(*dc, group, *doc, true);
    group->framedArea = doc->GroupRect;
    view_.selectedObject = group;
    view_.trackedObject = group;
    view_.toolMode = KindNone;
    view_.editMode = EditMode::Selection;
    if (doc->GroupMembers[0].IsEmpty()) {
        platform::MessageBeep(platform::BeepKind::Exclamation);
        view_.selectedObject = nullptr;
        view_.trackedObject = nullptr;
        return;
    }
    view_.selection.CollapseSingleMemberGroup(*dc, *doc);
}

bool ViewKeyboard::HasVisibleObjects(bool includeData, bool ignorePlanes, bool countAll)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return false;
    const bool backgroundShown = (view_.viewPlanes & kPlaneBackground) != 0 && !ignorePlanes;
    const bool secureShown = (view_.viewPlanes & kPlaneSecure) != 0 && !ignorePlanes;
    // Past its objects the form shows only data.
    const bool dataShown = includeData && !ignorePlanes;
    for (const auto& kind : doc->ObjectLists.Lists())
        if (SelectAllAnyShown(kind, backgroundShown, secureShown, countAll, dataShown))
            return true;
    if (!dataShown)
        return false;
    // A form that names a data file has data to show.
    if (!doc->DataState.dataFileName.empty())
        return true;
    // The data file's name is the form's whole data source.
    return false;
}

bool ViewKeyboard::HasEditableTexts()
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    return doc && !IsFeedbackSuppressed(doc) && !doc->ListOf<CFormText>().Objects().empty();
}

bool ViewKeyboard::HasEditableDataBoxes()
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    return doc && !IsFeedbackSuppressed(doc) && !doc->ListOf<CFormDataBox>().Objects().empty();
}
