// The text commands' selection tests and the case of a group's texts.
// TODO(view): the Paragraph dialog (33322), Remove Wrapping (33336), Remove
// Paragraph Markers (33337) with CFormText::RejoinMarkedRuns, the line
// spacing of the selection (GetSelectionLineSpacing,
// SetSelectionLineSpacing) and ApplyQuickBarcode.

#include "data/TextCase.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Both SelectionCarriesText and GroupHasTextKind decide by this list, so a kind added here changes
// the two together.
bool TextFormatCarriesText(int kind)
{
    return kind == KindDataBox || kind == KindText || kind == KindDDGraph || kind == KindOmr;
}

// The kind is tested before the cast, because the object is treated as a CFormText only for these
// two kinds. Graphs and OMR fields count as carrying text but are never reported as barcodes.
bool TextFormatIsBarcode(int kind, const CObject* object)
{
    return object && (kind == KindText || kind == KindDataBox) && static_cast<const CFormText*>(object)->IsBarcode();
}

}  // namespace

// Answers whether at least one selected object carries text and, if asked, whether at least one of
// them is a barcode. The barcode flag is cleared first, so it is valid on every return.
bool CDravikView::SelectionCarriesText(bool* barcode) const
{
    if (barcode)
        *barcode = false;
    const CDravikDoc* doc = GetDravikDoc();
    bool carries = false;
    // The walk doesn't stop at the first text, since a later member may still be the barcode.
    const auto look = [&](int kind, const CObject* object) {
        if (!TextFormatCarriesText(kind))
            return;
        carries = true;
        if (barcode && TextFormatIsBarcode(kind, object))
            *barcode = true;
    };
    // The group list counts only in edit mode 3 and when it has members; otherwise the single
    // selected object is judged. The other selection tests choose in the same way.
    if (doc && editMode == 3 && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            look(member.kind, member.object);
    } else if (selectedObject) {
        look(selectedKind, selectedObject);
    }
    return carries;
}

bool CDravikView::SelectionHasBorderKind() const
{
    // The range test leans on the numeric order of the kind constants: a kind numbered between
    // KindLine and KindDataBox counts as bordered.
    const auto bordered = [](int kind) { return (kind >= KindLine && kind <= KindDataBox) || kind == KindImage || kind == KindOmr; };
    const CDravikDoc* doc = GetDravikDoc();
    if (doc && editMode == 3 && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            if (bordered(member.kind))
                return true;
        return false;
    }
    return selectedObject && bordered(selectedKind);
}

// In a group, one member in the kind range is enough and fit sizes aren't looked at; a single
// image is judged by its fit sizes.
bool CDravikView::SelectionCanBeTied() const
{
    const CDravikDoc* doc = GetDravikDoc();
    if (doc && editMode == 3 && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            if (member.kind >= KindDataBox && member.kind <= KindDDGraph)
                return true;
        return false;
    }
    if (!selectedObject)
        return false;
    switch (selectedKind) {
    case KindDataBox:
    case KindText:
    case KindLogo:
    case KindDDGraph: return true;
    case KindImage: {
        // TODO(model): the image's two fit flags by their names; the fit
        // sizes stand for them until then.
        const auto& image = *static_cast<const CFormImage*>(selectedObject);
        // An image is refused only when both sizes are set: a fit width of 100 with a fit height
        // of 0 can still be tied.
        return !(image.fitWidth != 0 && image.fitHeight != 0);
    }
    default: return false;
    }
}

// One member that can turn is enough, even if the rest of the group cannot.
bool CDravikView::SelectionCanRotate() const
{
    const auto turns = [](int kind) { return (kind >= KindPath && kind <= KindDDGraph) || kind == KindOmr; };
    const CDravikDoc* doc = GetDravikDoc();
    if (doc && editMode == 3 && !doc->GroupMembers[0].IsEmpty()) {
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            if (turns(member.kind))
                return true;
        return false;
    }
    return selectedObject && turns(selectedKind);
}

bool CDravikView::SelectionIsBarcodeText() const
{
    bool barcode = false;
    SelectionCarriesText(&barcode);
    return barcode;
}

// Looks at group members alone. Unlike SelectionCarriesText it doesn't fall back to the selected
// object, so a single selected text gives false.
bool CDravikView::GroupHasTextKind() const
{
    const CDravikDoc* doc = GetDravikDoc();
    if (!doc || editMode != 3)
        return false;
    for (const s_FormGroupElements& member : doc->GroupMembers[0])
        if (TextFormatCarriesText(member.kind))
            return true;
    return false;
}

bool CDravikView::ChangeCaseOfSelection(int mode)
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return false;
    OCArray<s_FormGroupElements>& members = doc->GroupMembers[0];
    // Here the member list alone decides, without regard to the edit mode; an empty list passes
    // the work to the single selection.
    if (members.IsEmpty())
        return ApplyTextCaseToSelection(mode);
    // The snapshot has to come before the loop so that undo restores the old texts, and one
    // snapshot covers the whole group. It is taken even if no text changes in the end.
    SaveUndoSnapshot(*doc, true, true, false);
    bool changed = false;
    for (int i = members.GetSize() - 1; i >= 0; --i) {
        const int kind = members[i].kind;
        if (kind != KindText && kind != KindDataBox)
            continue;
        auto& text = *static_cast<CFormText*>(members[i].object);
        // A copy, because changing the case can change the text's extent. The old and new
        // rectangles are both repainted, or remains of the longer text could stay on screen.
        const RECT before = text.displayRect;
        if (ApplyTextCase(*doc, GetWorkspace(), text, kind == KindDataBox, mode, editingInPlace)) {
            changed = true;
            InvalidateRects(&before, &text.displayRect);
        }
    }
    return changed;
}

// A single barcode among the members disables the command for the whole group.
void CDravikView::OnUpdateChangeCase(CCmdUI& cmdUI)
{
    bool barcode = false;
    const bool carries = SelectionCarriesText(&barcode);
    cmdUI.Enable(carries && !barcode);
}

// A barcode is the one thing that disables this command; whether the selection carries text isn't
// asked.
void CDravikView::OnUpdateParagraph(CCmdUI& cmdUI)
{
    cmdUI.Enable(!SelectionIsBarcodeText());
}

void CDravikView::OnUpdateLineSpacingMenu(CCmdUI& cmdUI)
{
    if (editingInPlace) {
        cmdUI.Enable(false);
        return;
    }
    const CDravikDoc* doc = GetDravikDoc();
    if (doc && editMode == 3 && !doc->GroupMembers[0].IsEmpty()) {
        bool usable = false;
        // One text that is not a barcode makes the menu usable, so a group of a barcode and a
        // plain text enables it, while the change case command stays off for the same group.
        for (const s_FormGroupElements& member : doc->GroupMembers[0])
            usable = usable
                || ((member.kind == KindText || member.kind == KindDataBox)
                    && !TextFormatIsBarcode(member.kind, member.object));
        cmdUI.Enable(usable);
        return;
    }
    // The kind is checked here as well, since TextFormatIsBarcode also returns false for kinds
    // that hold no text.
    cmdUI.Enable(selectedObject && (selectedKind == KindText || selectedKind == KindDataBox)
                 && !TextFormatIsBarcode(selectedKind, selectedObject));
}
