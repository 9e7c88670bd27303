// "Reduce to Fit Tied Object": a data box tied to a box or circle shrinks its
// text to the container; switched on, it keeps only the row of its position.

#include "app/CMainFrame.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectBehaviour.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"
#include "view/ViewMouseHelpers.h"

void ViewPlacementCommands::OnToggleReduceToFit()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsDataBoxKind(view_.selectedKind))
        return;
    auto& box = *static_cast<CFormDataBox*>(view_.selectedObject);
    const RECT before = box.displayRect;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    box.reduceToFit = box.reduceToFit ? 0 : 1;
    if (box.reduceToFit) {
        box.value79 = PositionCodeRowStart(static_cast<int16_t>(box.value79));
        if (CMainFrame* frame = GetMainFrame()) {
            DocumentRecord record(*doc, frame->m_Workspace);
            MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc->WindowMerged(), box, false);
        }
        view_.rendering.InvalidateRects(&before, &box.displayRect);
    }
    doc->SetModifiedFlag(true);
}

void ViewPlacementCommands::OnUpdateReduceToFit(CCmdUI& cmdUI)
{
    const bool dataBox = view_.selectedObject && IsDataBoxKind(view_.selectedKind);
    cmdUI.Enable(dataBox && IsObjectAttached(KindDataBox, view_.selectedObject));
    cmdUI.SetCheck(dataBox && static_cast<const CFormDataBox*>(view_.selectedObject)->reduceToFit ? 1 : 0);
}
