// The view's side of the rule objects: the data-driven image command and
// the rule dialog that follows the drawing of a conditional area.

#include "conditions/ui/RuleObjectDialogs.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/FormObjectBehaviour.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"

namespace {

// Connects the view's selection to the rule dialogs: one command edits a selected data-driven
// image, and a newly drawn conditional area gets its dialog at once. The command and its enabling
// share this lookup, which yields null unless the selection is a data-driven picture. The new-area
// path talks to the dialog through flags in `mouseTracking`, and takes the area out again on a
// cancel.
CFormImage* RuleObjectCommandsDataImage(CDravikView& view)
{
    if (!IsPictureKind(view.selectedKind) || !view.selectedObject)
        return nullptr;
    auto* image = static_cast<CFormImage*>(view.selectedObject);
    return image->dataDriven ? image : nullptr;
}

}  // namespace

void ViewRuleObjects::OnEditDataDrivenImage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (CFormImage* image = RuleObjectCommandsDataImage(view_); doc && image)
        EditDataDrivenImage(view_, *doc, *image);
}

void ViewRuleObjects::OnUpdateEditDataDrivenImage(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    const CFormImage* image = RuleObjectCommandsDataImage(view_);
    // The image's field must also exist among the document's current fields: index 3 needs at
    // least four.
    cmdUI.Enable(doc && image && image->dataFieldIndex < doc->DataState.fields.Count());
}

void ViewRuleObjects::OpenRuleDialogForNewArea(CDC& dc, CDravikDoc& doc, int kind)
{
    CObject* area = view_.selectedObject;
    if (!area)
        return;
    // Set before the command runs, because the dialog opens inside that call.
    view_.mouseTracking.newRuleObject = true;
    if (IsPictureKind(kind))
        view_.tools.OnEditImageConditions();
    else
        view_.tools.OnEditTextConditions();
    if (!view_.mouseTracking.ruleDialogCancelled)
        return;
    // Reset here so that an old cancel cannot remove the next area.
    view_.mouseTracking.ruleDialogCancelled = false;
    // A new area without rules is not kept.
    view_.mouseTracking.DeselectObject(dc, view_.selectedObject);
    view_.selectedKind = KindNone;
    view_.trackedObject = nullptr;
    // `kind` decides the cast, so it must be the kind of the selected object. The local pointer is
    // used because the selection has already been given up.
    if (IsPictureKind(kind))
        doc.RemoveImage(static_cast<CFormImage*>(area));
    else
        doc.RemoveDataBox(static_cast<CFormDataBox*>(area));
    // Comes after the removal, so the remembered modified state is what remains.
    doc.SetModifiedFlag(view_.mouseTracking.rememberedModified);
}

// The commands this part takes, added to the view's message map.
void ViewRuleObjects::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_EDIT_DATADRIVENIMAGE, &CDravikView::ruleObjects, &ViewRuleObjects::OnEditDataDrivenImage)
        .Update(ID_EDIT_DATADRIVENIMAGE, &CDravikView::ruleObjects, &ViewRuleObjects::OnUpdateEditDataDrivenImage);
}
