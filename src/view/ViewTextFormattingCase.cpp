// The view's text case commands: lower case, upper case, title case and
// sentence case of the selected text or data box.

#include "app/CMainFrame.h"
#include "richtext/TextCase.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "view/CDravikView.h"

bool ViewTextFormatting::ApplyTextCaseToSelection(int mode)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return false;
    view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    auto& object = static_cast<CFormText&>(*view_.selectedObject);
    const RECT before = object.displayRect;
    CMainFrame* frame = GetMainFrame();
    if (!ApplyTextCase(*doc, frame ? &frame->m_Workspace : GetWorkspace(), object, IsDataBoxKind(view_.selectedKind),
                       mode, view_.editingInPlace))
        return false;
    view_.rendering.InvalidateRects(&before, &object.displayRect);
    return true;
}

