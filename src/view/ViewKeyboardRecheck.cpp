// After a keyboard move or resize (and the geometry commands): the object's
// bounds again, and an object that went wrong is converted, pushed back or,
// when the user agrees, removed.

#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectAccess.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/ViewKeys.h"
#include "units/Length.h"

namespace {

// Indexed by kind code, so the order must follow the codes 0 to 13. AskRemoveOffPageObject tests
// against a literal 14, which has to change with the length of this list.
constexpr const char16_t* kRecheckKindNames[] = {
    u"Line", u"Box", u"Circle", u"Path", u"Data", u"Text", u"Logo",
    u"Image", u"Graph", u"Cond-Text", u"Cond-Image", u"OMR", u"Formula", u"Data Field",
};

// The kind's NormalizeBounds after its CalcBounds: 0 in order, 1 degenerate,
// 2 a box side under 5 dots, 3 off the page.
int RecheckBounds(CDravikDoc& doc, CObject* object, int kind)
{
    // A kind without a behaviour, or one that is not a free object, reports 0 and so is neither
    // converted nor asked about.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!behaviour || !behaviour->IsFreeObject())
        return 0;
    behaviour->CalcBounds(doc, *object);
    return behaviour->FinishEditBounds(doc, *object, true);
}

// Does nothing for kinds that are not free objects. The caller lets go of the selection, the
// editor and the group entry first, because the object may not be used afterwards.
void RecheckRemove(CDravikDoc& doc, CObject* object, int kind)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind); behaviour && behaviour->IsFreeObject())
        behaviour->RemoveFrom(doc, *object);
}

// The shift (dots) that brings the span [low, high) inside [0, size): the
// low edge first, then the high edge; a span wider than the page goes to 0.
int32_t RecheckPushBack(int32_t low, int32_t high, int32_t size)
{
    // On a page of 1000, the span -30 to 200 gives 30, 900 to 1050 gives -50, and 100 to 1300,
    // being too wide, gives -100 so that it starts at 0.
    if (low < 0)
        return -low;
    if (high > size)
        return high - low > size ? -low : size - high;
    return 0;
}

}  // namespace

// The caller's flag limits the question to one until it is cleared again. Later calls return false
// without a box, whatever the first answer was, so further objects stay. A kind outside the name
// table leaves the name in the text blank.
bool AskRemoveOffPageObject(bool& asked, int kind)
{
    if (asked)
        return false;
    asked = true;
    const CString name = kind >= 0 && kind < 14 ? CString(kRecheckKindNames[kind]) : CString();
    const CString text = platform::Format(u"%s is drawn off of drawing area. Should this be removed?", name);
    return platform::ShowMessageBox(text, CString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Returns 1 when the object has left the document, converted or removed, and 0 when it is still
// there or was null. After a 1 the pointer must not be used, and its group entry is gone too, so
// later group indexes have moved down by one.
int ViewKeyboard::RecheckObjectAfterEdit(CDC& dc, CDravikDoc& doc, CObject* object, int kind, bool allowQuestion)
{
    if (!object)
        return 0;
    // Taken before the bounds are worked out again, so the object's former area is repainted as
    // well; the calls further down cover the new one.
    view_.InvalidateObjectRect(dc, DisplayRectOf(object, kind));
    const int result = RecheckBounds(doc, object, kind);
    if (IsBoxKind(kind) && result == 2) {
        auto* box = static_cast<CFormBox*>(object);
        // When no line comes back, the box keeps its result 2 and goes on to the question below.
        if (CFormLine* line = view_.editFinish.ConvertBoxToLine(doc, dc, box)) {
            // The selection passes to the new line while the box still exists, so selectedObject
            // is not left pointing at a removed box.
            if (view_.selectedObject == box) {
                view_.selectedObject = nullptr;
                view_.selectedKind = KindLine;
                view_.selection.SelectObjectWithFeedback(dc, doc, line);
            }
            RemoveGroupMemberAt(doc, FindGroupMember(doc, KindBox, box));
            doc.RemoveBox(box, 0);
            return 1;
        }
    }
    // A text off the page is moved back without a question. A tied one is left where it is and
    // only marked and repainted.
    if (IsPlainTextKind(kind) && result == 3) {
        auto& text = *static_cast<CFormText*>(object);
        if (!text.attachment.IsTied()) {
            // The page the off-page test of the text measured against.
            SIZE page{ResolveValueUnitDots(doc, doc.PageSetup.pageWidth),
                      ResolveValueUnitDots(doc, doc.PageSetup.pageHeight)};
            // One side at zero or less is enough to replace both with the tracking extent.
            if (page.cx <= 0 || page.cy <= 0)
                page = view_.mouseTracking.TrackingPageExtent(doc);
            const RECT r = text.placedRect;
            // The edges are tried in the order left, top, right, bottom, and the first one outside
            // decides, so at most one of dx and dy is nonzero. A left edge at -20 gives dx 20 and
            // dy 0.
            int32_t dx = r.left < 0 ? -r.left : 0;
            int32_t dy = 0;
            if (dx == 0) {
                dy = r.top < 0 ? -r.top : 0;
                if (dy == 0) {
                    dx = RecheckPushBack(r.left, r.right, page.cx);
                    if (dx == 0)
                        dy = RecheckPushBack(r.top, r.bottom, page.cy);
                }
            }
            // The position is added up in milli-dots, so the shift in whole dots is converted
            // first.
            SetPlainValue(text.x, ResolveValueUnit(doc, text.x) + Length::FromDots(dx).MilliDots());
            SetPlainValue(text.y, ResolveValueUnit(doc, text.y) + Length::FromDots(dy).MilliDots());
            // Moved by the same shift as x and y, so the rectangle agrees with them when
            // CalcBounds runs.
            text.placedRect = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
            text.CalcBounds(doc);
        }
        doc.SetModifiedFlag(true);
        view_.InvalidateObjectRect(dc, DisplayRectOf(object, kind));
        return 0;
    }
    // Only a degenerate plain text depends on allowQuestion; for other kinds every nonzero result
    // leads to the question.
    const bool askable = result != 0 && (!IsPlainTextKind(kind) || result != 1 || allowQuestion);
    if (!askable || !AskRemoveOffPageObject(offPageAsked, kind)) {
        doc.SetModifiedFlag(true);
        view_.InvalidateObjectRect(dc, DisplayRectOf(object, kind));
        return 0;
    }
    // Selection, in-place editor and group entry are released in turn before the object is
    // removed, since each may still refer to it.
    if (view_.selectedObject == object)
        view_.mouseTracking.DeselectObject(dc, view_.selectedObject);
    view_.inPlaceText.DropEditorOf(doc, *object);
    RemoveGroupMemberAt(doc, FindGroupMember(doc, kind, object));
    RecheckRemove(doc, object, kind);
    return 1;
}

int ViewKeyboard::RecheckLineAfterEdit(CFormLine* line, CDC& dc, CDravikDoc& doc)
{
    return RecheckObjectAfterEdit(dc, doc, line, KindLine, true);
}

int ViewKeyboard::RecheckBoxAfterEdit(CFormBox* box, CDC& dc, CDravikDoc& doc)
{
    return RecheckObjectAfterEdit(dc, doc, box, KindBox, true);
}

int ViewKeyboard::RecheckCircleAfterEdit(CFormCircle* circle, CDC& dc, CDravikDoc& doc)
{
    return RecheckObjectAfterEdit(dc, doc, circle, KindCircle, true);
}

int ViewKeyboard::RecheckPathAfterEdit(CFormPath* path, CDC& dc, CDravikDoc& doc)
{
    return RecheckObjectAfterEdit(dc, doc, path, KindPath, true);
}

int ViewKeyboard::RecheckDataBoxAfterEdit(CObject* dataBox, CDC& dc, CDravikDoc& doc)
{
    return RecheckObjectAfterEdit(dc, doc, dataBox, KindDataBox, true);
}

// The one entry that passes allowQuestion on; the others fix it at true.
int ViewKeyboard::RecheckTextAfterEdit(CObject* text, CDC& dc, CDravikDoc& doc, bool allowQuestion)
{
    return RecheckObjectAfterEdit(dc, doc, text, KindText, allowQuestion);
}

int ViewKeyboard::RecheckImageAfterEdit(CObject* image, CDC& dc, CDravikDoc& doc)
{
    return RecheckObjectAfterEdit(dc, doc, image, KindImage, true);
}
