// The view's text case commands: lower case, upper case, title case and
// sentence case of the selected text or data box.

#include "app/CMainFrame.h"
#include "richtext/TextCase.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "view/CDravikView.h"

// Takes effect only on a selected text or data box, the kinds that the cast to CFormText below
// relies on. False means nothing was applied and nothing is redrawn.
bool CDravikView::ApplyTextCaseToSelection(int mode)
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc || !selectedObject || (selectedKind != KindText && selectedKind != KindDataBox))
        return false;
    SaveUndoSnapshot(*doc, true, true, false);
    auto& object = static_cast<CFormText&>(*selectedObject);
    // Copied before the change because the new letters can alter the object's extent; the old and
    // new areas are then both invalidated.
    const RECT before = object.displayRect;
    CMainFrame* frame = GetMainFrame();
    // The frame's own workspace is preferred, with the global one standing in when there is no
    // frame.
    if (!ApplyTextCase(*doc, frame ? &frame->m_Workspace : GetWorkspace(), object, selectedKind == KindDataBox,
                       mode, editingInPlace))
        return false;
    rendering.InvalidateRects(&before, &object.displayRect);
    return true;
}

void CDravikView::OnTextLowerCase() { ChangeCaseOfSelection(CaseLower); }
void CDravikView::OnTextUpperCase() { ChangeCaseOfSelection(CaseUpper); }
void CDravikView::OnTextTitleCase() { ChangeCaseOfSelection(CaseTitle); }
void CDravikView::OnTextSentenceCase() { ChangeCaseOfSelection(CaseSentence); }
