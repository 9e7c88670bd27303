// Select All puts every selectable object of the page into the group
// selection; and the small queries other parts ask about the selection and
// the objects of the page.

#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormGroup.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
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

template <typename Object>
bool SelectAllAnyShown(const FormObjectList<Object>& list, bool backgroundShown, bool secureShown, bool countAll)
{
    for (const Object* object : list.Objects()) {
        if constexpr (requires { object->backgroundPlane; object->templatePlane; }) {
            if (SelectAllCounts(backgroundShown, secureShown, object->backgroundPlane != 0, object->templatePlane != 0,
                                countAll))
                return true;
        } else {
            // Texts and data boxes keep no plane bytes: they count as static.
            return true;
        }
    }
    return false;
}

}  // namespace

bool ViewKeyboard::HasSelection() const { return view_.selectedKind != KindNone && view_.selectedObject != nullptr; }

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
    if (SelectAllAnyShown(doc->ListOf<CFormLine>(), backgroundShown, secureShown, countAll) ||
        SelectAllAnyShown(doc->ListOf<CFormBox>(), backgroundShown, secureShown, countAll) ||
        SelectAllAnyShown(doc->ListOf<CFormCircle>(), backgroundShown, secureShown, countAll) ||
        SelectAllAnyShown(doc->ListOf<CFormPath>(), backgroundShown, secureShown, countAll) ||
        SelectAllAnyShown(doc->ListOf<CFormText>(), backgroundShown, secureShown, countAll))
        return true;
    for (const CFormImage* image : doc->ListOf<CFormImage>().Objects()) {
        if (includeData && image->dataDriven != 0)
            return true;
        // An image keeps no secure byte: only its background plane counts.
        if (SelectAllCounts(backgroundShown, secureShown, image->inBackground != 0, false, countAll))
            return true;
    }
    // Past its objects the form shows only data.
    if (!includeData || ignorePlanes)
        return false;
    if (!doc->ListOf<CFormDataBox>().Objects().empty())
        return true;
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
