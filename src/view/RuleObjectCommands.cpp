// The view's side of the rule objects: the data-driven image command and
// the rule dialog that follows the drawing of a conditional area.

#include "conditions/ui/RuleObjectDialogs.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"

namespace {

CFormImage* RuleObjectCommandsDataImage(CDravikView& view)
{
    if (view.selectedKind != KindImage || !view.selectedObject)
        return nullptr;
    auto* image = static_cast<CFormImage*>(view.selectedObject);
    return image->dataDriven ? image : nullptr;
}

}  // namespace

void CDravikView::OnEditDataDrivenImage()
{
    CDravikDoc* doc = GetDravikDoc();
    if (CFormImage* image = RuleObjectCommandsDataImage(*this); doc && image)
        EditDataDrivenImage(*this, *doc, *image);
}

void CDravikView::OnUpdateEditDataDrivenImage(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = GetDravikDoc();
    const CFormImage* image = RuleObjectCommandsDataImage(*this);
    cmdUI.Enable(doc && image && image->dataFieldIndex < doc->DataState.fields.Count());
}

void CDravikView::OpenRuleDialogForNewArea(CDC& dc, CDravikDoc& doc, int kind)
{
    CObject* area = selectedObject;
    if (!area)
        return;
    newRuleObject = true;
    if (kind == KindImage)
        OnEditImageConditions();
    else
        OnEditTextConditions();
    if (!ruleDialogCancelled)
        return;
    ruleDialogCancelled = false;
    // A new area without rules is not kept.
    DeselectObject(dc, selectedObject);
    selectedKind = KindNone;
    trackedObject = nullptr;
    if (kind == KindImage)
        doc.RemoveImage(static_cast<CFormImage*>(area));
    else
        doc.RemoveDataBox(static_cast<CFormDataBox*>(area));
    doc.SetModifiedFlag(rememberedModified);
}
