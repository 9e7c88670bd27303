/*
 * Finishes an in-place text edit by acting on what the view now has selected. Without a selected
 * object, only the edited kind is left to decide whether a hidden plane is offered. A data box is
 * first refreshed from the current record, which may replace it by an image and end the work
 * there. What remains goes on to the barcode check, whose outcome is the return value.
 */
#include "view/InPlaceEditEnd.h"

#include <span>

#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "data/DataBoxMerge.h"
#include "data/DataDrivenFiles.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/MergeDataFields.h"
#include "job/JobEditingUtilities.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "view/CDravikView.h"
#include "view/ViewPlanes.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kInPlaceEditEndHiddenPlane = 15682;
constexpr size_t kInPlaceEditEndLineChars = 1024;
// Bit 16 of option word 3: the spelling checker is open.
constexpr uint32_t kInPlaceEditEndSpellCheckerOpen = 1u << 16;

// "%s plane is not being viewed ...": Yes shows the plane.
void InPlaceEditEndOfferPlane(CDravikView& view, int bit, const char16_t* name)
{
    // TogglePlane flips the bit, so it may be reached only while the plane is hidden.
    if (view.viewPlanes & bit)
        return;
    const CString plane(name);
    const platform::FormatArg arg(plane);
    if (AskYesNo(FormatMessageText(kInPlaceEditEndHiddenPlane, std::span<const platform::FormatArg>(&arg, 1)),
                 CString(), platform::MessageIcon::Question))
        view.planes.TogglePlane(bit);
}

// The field a box shows, from its reference; empty when it names none.
CString InPlaceEditEndFieldName(const CDravikDoc& doc, const CFormDataBox& box)
{
    const FieldReferenceScan scan = FindNextFieldReference(doc.DataState.fields, box.fieldReference);
    return scan.found ? scan.name : CString();
}

// True when the box went and an image took its place.
bool InPlaceEditEndRefreshBox(CDravikView& view, CDravikDoc& doc, CFormDataBox& box)
{
    Workspace* frame = GetWorkspace();
    // Without a data file the box keeps its text, unless the document is in no-data mode.
    if (!frame || (!doc.DataState.dataFile && !doc.IsNoDataMode()))
        return false;
    DocumentRecord record(doc, *frame);
    const CString name = InPlaceEditEndFieldName(doc, box);
    const CStringArray values = record.Fields().Values();
    // The image is tried first, at the box's own position. Once it is placed the box is deleted,
    // and true warns the caller not to touch it again.
    if (!name.empty() && ResolveDataDrivenImageFile(doc, record.Fields(), name, box.x.value, box.y.value, values)) {
        view.editFinish.DeleteObjectOfKind(doc, &box, KindDataBox, true, 0, true);
        return true;
    }
    // The row stays -1 when the box names no field or no text file applies, and then the merged
    // text stands.
    const int textFileRow = name.empty() ? -1 : ResolveDataDrivenTextFile(doc, record.Fields(), name, values, false);
    MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), box, false);
    // The file is imported after the merge, and its lines have their own data fields merged as
    // they come in. The lambda refers to the local record's fields, so it must not outlive this
    // call.
    if (textFileRow >= 0) {
        box.dataFieldIndex = static_cast<uint16_t>(textFileRow);
        RecordFields& fields = record.Fields();
        ImportTextFileIntoTextObject(doc, box, [&fields](std::u16string_view line) {
            return MergeDataFieldsIntoText(fields, line, kInPlaceEditEndLineChars, false, nullptr);
        });
    }
    return false;
}

}  // namespace

bool FollowUpEndedTextEdit(CDravikView& view, CDravikDoc& doc, int editedKind, bool rectangleLeft)
{
    if (!view.selectedObject) {
        if (rectangleLeft && IsPlainTextKind(editedKind))
            InPlaceEditEndOfferPlane(view, kPlaneStatic, u"Static");
        else if (rectangleLeft && IsDataBoxKind(editedKind))
            InPlaceEditEndOfferPlane(view, kPlaneData, u"Data");
        return false;
    }
    if (IsDataBoxKind(view.selectedKind)) {
        // Returning here matters: the selected object read further down could be the deleted box.
        if (InPlaceEditEndRefreshBox(view, doc, *static_cast<CFormDataBox*>(view.selectedObject)))
            return false;
        InPlaceEditEndOfferPlane(view, kPlaneData, u"Data");
    }
    // The cast comes before the kind test, but the pointer is not read until that test has
    // confirmed a text object.
    const auto* text = static_cast<const CFormText*>(view.selectedObject);
    if (!IsTextObjectKind(view.selectedKind) || !text->IsBarcode())
        return false;
    // The checker ends edits of the boxes it walks; their pages wait.
    const Workspace* frame = GetWorkspace();
    if (IsDataBoxKind(view.selectedKind) && frame
        && (frame->m_Preferences.OptionWords[3] & kInPlaceEditEndSpellCheckerOpen))
        return false;
    view.OnBarcodeProperties();
    view.InvalidateRect(nullptr, true);
    return true;
}
