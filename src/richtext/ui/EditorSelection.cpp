/*
 * Moves the design view's in-place editor to a given text object and selects a range there, for
 * dialogs that walk through text. The functions share the view's editing state: an edit open on
 * another object is ended before a new one is opened. They do nothing when the window is not a
 * design view or gives no device context.
 */
#include "richtext/ui/EditorSelection.h"

#include <memory>

#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

int LineEndsBefore(const CFormText& object, int position)
{
    if (object.columnWidthOn && object.columns)
        return 0;
    int at = 0;
    int ends = 0;
    for (const text_data_record& run : object.runs) {
        at += static_cast<int>(run.text.size());
        if (at > position)
            break;
        // Soft line ends add nothing. For a run "ab" with a hard end and then "cd", position 3 is
        // the "c": the first run brings the walk to 2, its line end to 3, and the result is 1.
        if ((run.flags & text_data_record::kHardLineEnd) && !(run.flags & text_data_record::kSoftLineEnd)) {
            ++ends;
            ++at;
        }
    }
    return ends;
}

bool SelectInViewEditor(CWnd* viewWindow, CDravikDoc& doc, CFormText& object, int first, int last, bool& loaded)
{
    auto* view = dynamic_cast<CDravikView*>(viewWindow);
    if (!view || first < 0 || last < first)
        return false;
    const std::unique_ptr<CDC> dc = view->OpenClientDC();
    if (!dc)
        return false;
    if (view->inPlaceText.editedObject != &object || !view->editingInPlace) {
        if (view->editingInPlace)
            view->inPlaceText.EndInPlaceTextEdit(*dc, doc);
        const int kind = dynamic_cast<CFormDataBox*>(&object) ? KindDataBox : KindText;
        if (!view->inPlaceText.OpenEditorOver(*dc, doc, kind, object))
            return false;
        // Only ever set to true, so the caller must start it as false.
        loaded = true;
    }
    const int shift = LineEndsBefore(object, first);
    return view->inPlaceText.inPlaceEditor.SelectRange(first + shift, last + shift, 1);
}

void EndViewEditing(CWnd* viewWindow, CDravikDoc& doc)
{
    auto* view = dynamic_cast<CDravikView*>(viewWindow);
    if (!view || !view->editingInPlace)
        return;
    if (const std::unique_ptr<CDC> dc = view->OpenClientDC())
        view->inPlaceText.EndInPlaceTextEdit(*dc, doc);
}

bool ReopenViewEditor(CWnd* viewWindow, CDravikDoc& doc, CFormText& object)
{
    auto* view = dynamic_cast<CDravikView*>(viewWindow);
    // False also when this object is already being edited, so it does not by itself mean a
    // failure.
    if (!view || (view->editingInPlace && view->inPlaceText.editedObject == &object))
        return false;
    const std::unique_ptr<CDC> dc = view->OpenClientDC();
    if (!dc)
        return false;
    if (view->editingInPlace)
        view->inPlaceText.EndInPlaceTextEdit(*dc, doc);
    const int kind = dynamic_cast<CFormDataBox*>(&object) ? KindDataBox : KindText;
    return view->inPlaceText.OpenEditorOver(*dc, doc, kind, object);
}
