#include "conditions/ui/RuleObjectDialogs.h"

#include "app/CMainFrame.h"
#include "conditions/ui/CDDImageEdit.h"
#include "conditions/ui/CRuleBasedImage.h"
#include "conditions/ui/CRuleBasedText.h"
#include "model/TextConversion.h"
#include "model/dataTable.h"
#include "model/CopyFileToProjectFolder.h"
#include "model/FileCopy.h"
#include "job/JobEditingUtilities.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

// A rule tree left by OK makes its object rule-driven, as reading it from a
// file does: the output run and the view follow only a rule-driven object's
// tree.
void RuleObjectDialogsMarkRuleDriven(CFormDataBox& box)
{
    if (!box.textConditions.IsEmpty())
        box.conditionalText = 1;
}

void RuleObjectDialogsMarkRuleDriven(CFormImage& image)
{
    if (!image.conditions.IsEmpty())
        image.hasConditions = 1;
}

template <class Dialog, class Object, class Tree>
int RunRuleObjectDialog(CDravikView& view, CDravikDoc& doc, Object& object, Tree& tree, bool newObject,
                        Dialog& dialog)
{
    DeferredTimerPause pause(GetMainFrame());
    const int16_t savedLevel = doc.UndoLevel;
    view.undo.SaveUndoSnapshot(doc, true, true, false);
    view.mouseTracking.newRuleObject = false;
    view.mouseTracking.ruleDialogCancelled = false;
    const RECT before = object.displayRect;
    // The dialog stores its tree also when cancelled; the rules before it
    // come back then.
    const Tree kept = tree;
    dialog.document = &doc;
    dialog.ruleObject = &object;
    dialog.openAddFirst = newObject ? 1 : 0;
    const int result = dialog.DoModal();
    if (result == IDOK) {
        RuleObjectDialogsMarkRuleDriven(object);
        doc.RefreshDataDisplay();
        view.rendering.InvalidateRects(&before, &object.displayRect);
        doc.SetModifiedFlag();
        return IDOK;
    }
    // The step taken above undoes nothing now.
    RollBackUndoLevels(doc, doc.UndoLevel, savedLevel, 0, 0, {});
    tree = kept;
    view.mouseTracking.ruleDialogCancelled = true;
    return IDCANCEL;
}

}  // namespace

int EditRuleBasedImage(CDravikView& view, CDravikDoc& doc, CFormImage& image, bool newObject)
{
    CRuleBasedImage dialog(&view);
    return RunRuleObjectDialog(view, doc, image, image.conditions, newObject, dialog);
}

int EditRuleBasedText(CDravikView& view, CDravikDoc& doc, CFormDataBox& box, bool newObject)
{
    CRuleBasedText dialog(&view);
    dialog.startFromObjectText = newObject ? 1 : 0;
    return RunRuleObjectDialog(view, doc, box, box.textConditions, newObject, dialog);
}

int EditDataDrivenImage(CDravikView& view, CDravikDoc& doc, CFormImage& image)
{
    CDDImageEdit dialog(&view);
    dialog.document = &doc;
    // The record walk names the image after the file it shows; the bound
    // row still names the field.
    CString field = image.imageName;
    if (image.dataDriven && image.dataFieldIndex < doc.DataState.fields.Count())
        field = WideFromNarrowForDocument(doc, RowName(doc.DataState.fields.rows[image.dataFieldIndex]));
    dialog.fieldName = field;
    dialog.defaultImage = image.defaultImageName;
    if (dialog.DoModal() != IDOK)
        return IDCANCEL;
    if (dialog.fieldName == field && dialog.defaultImage == image.defaultImageName)
        return IDOK;
    view.undo.SaveUndoSnapshot(doc, true, true, false);
    image.imageName = dialog.fieldName;
    // A default image given by its full path is taken into the project; the
    // path is kept as typed.
    if (dialog.defaultImage != image.defaultImageName) {
        CString copied;
        CopyFileToProjectFolder(doc, dialog.defaultImage, copied, 3, CopyKeepNewer);
    }
    image.defaultImageName = dialog.defaultImage;
    const int row = doc.FindDataFieldIndex(image.imageName);
    image.dataFieldIndex = row >= 0 ? static_cast<uint16_t>(row) : CFormImage::kNoDataField;
    if (row < 0)
        image.dataDriven = 0;
    doc.RefreshDataDisplay();
    view.rendering.InvalidateRects(&image.displayRect, &image.displayRect);
    doc.SetModifiedFlag();
    return IDOK;
}
