// Storing the in-place editor's text back into the edited object: an
// emptied object goes, the font mode follows the first font, and a text that
// now refers to a data field becomes a data box (and back).

#include "data/DataBoxMeasure.h"
#include "model/FormObjectBehaviour.h"
#include "view/ClickPlacedColumn.h"
#include "data/DataBoxMerge.h"
#include "data/DataBoxPlacement.h"
#include "data/DocumentRecord.h"
#include "model/FieldReferences.h"
#include "data/FieldUse.h"
#include "app/CMainFrame.h"
#include "model/CompactDocumentFonts.h"
#include "model/doc_font_table.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/FontModes.h"
#include "model/PositionAttachedText.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"
#include "richtext/ui/ChooseIndentationPrompt.h"
#include "view/CDravikView.h"
#include "view/StoreEditedText.h"

#include <utility>
#include "view/AttachedFollow.h"
#include "model/MeasurementValues.h"
#include "units/Length.h"

namespace {

bool StoreEditedHasText(const CFormText& text)
{
    if (text.runs.IsEmpty())
        return false;
    return text.runs.GetSize() > 1 || !text.runs[0].text.empty();
}

// The object differs from the scratch copy taken when the edit began.
bool StoreEditedChanged(CDravikDoc& doc, CFormText& text, int kind)
{
    if (IsDataBoxKind(kind)) {
        const CFormDataBox* before = doc.Working.Of<CFormDataBox>().get();
        return !before || !static_cast<CFormDataBox&>(text).IsSameAs(*before, doc, true, true);
    }
    const CFormText* before = doc.Working.Of<CFormText>().get();
    return !before || !text.IsSameAs(*before, doc, false, true, true);
}

void StoreEditedMerge(CDravikDoc& doc, CFormDataBox& box)
{
    if (CMainFrame* frame = GetMainFrame()) {
        DocumentRecord record(doc, frame->m_Workspace);
        MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), box, false);
    }
}

// The edited runs of a conditional box become those of the branch its rules
// choose for the current record. No record names the box's trim option: the
// branch is chosen untrimmed, as the merge chooses it.
void StoreEditedInSelectedBranch(CDravikDoc& doc, CFormDataBox& box)
{
    if (CMainFrame* frame = GetMainFrame()) {
        DocumentRecord record(doc, frame->m_Workspace);
        StoreRunsInSelectedBranch(record.Conditions(), box, false);
    }
}

// A text placed in a page cell that changed size while edited goes into its
// cell again with its old placement code.
void StoreEditedPlaceInCellAgain(CDravikView& view, CDC& dc, CDravikDoc& doc, CFormText& text, bool dataBox)
{
    // The point the cell is found at moves by the new size along the turn.
    const int32_t width = Length::FromDots(text.measuredWidth).MilliDots();
    const int32_t height = Length::FromDots(text.measuredHeight).MilliDots();
    int32_t dx = 0, dy = 0;
    switch (text.rotation) {
    case 1: dx = dataBox ? width : height; break;
    case 2: dx = width; dy = height; break;
    case 3: dy = width; break;
    default: break;
    }
    text.x = value_unit::Resolved(ResolveValueUnit(doc, text.x) + dx, text.x.Unit());
    text.y = value_unit::Resolved(ResolveValueUnit(doc, text.y) + dy, text.y.Unit());
    text.frameKind = kAttachNone;
    view.pageCells.PlaceTextInPageCell(dc, doc, text, text.value79);
}

// A text placed by a click is typed into a column that is no frame: once
// stored the text takes the size of its words, so that its frame neither
// passes the page nor leaves its words out, and a field it becomes measures
// each record's words.
void StoreEditedDropDefaultColumn(CDravikDoc& doc, CFormText& text)
{
    if (!text.columns || text.columns->widths.GetSize() != 1 ||
        (text.columns->flags & text_column_record::kIndentation) != 0)
        return;
    if (ResolveValueUnitDots(doc, text.columns->widths[0]) != ClickPlacedColumnWidth(doc))
        return;
    text.columns.reset();
    text.columnWidthOn = 0;
    text.activeColumnWidth = 0;
}

// The frame of the stored text: its words as they now stand.
void StoreEditedRebound(CDravikDoc& doc, CFormText& text)
{
    ComputeTextObjectExtent(doc, text, 0);
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, true);
}

}  // namespace

bool RemoveIfEmpty(CDravikDoc& doc, CFormText& text, int kind)
{
    if (StoreEditedHasText(text))
        return false;
    if (IsDataBoxKind(kind)) {
        auto& box = static_cast<CFormDataBox&>(text);
        // A box that still names its field keeps its place.
        if (!box.fieldReference.empty() || !box.secondText.empty())
            return false;
        doc.RemoveDataBox(&box);
        return true;
    }
    doc.RemoveText(&text, 0);
    return true;
}

void RefreshFontMode(CDravikDoc& doc, CFormText& text, bool apply)
{
    const int reference = !text.runs.IsEmpty() && text.runs[0].SetsFont() ? text.runs[0].fontNumber : 1;
    // A font the table does not hold has no mode to give (and asking would
    // report it); the text keeps its own.
    // Every document is taken to work with printer fonts: none records another mode.
    const auto& assigned = doc.FontAssignments;
    if (reference <= 0 || static_cast<size_t>(reference) >= assigned.size() ||
        (assigned[static_cast<size_t>(reference)] == 0 && assigned[0] == 0))
        return;
    const int mode = FontModeOfFontNumber(doc, reference, false);
    text.rotation = FontModeDifference(doc, mode, reference);
    if (!apply)
        return;
    text.fontOrientation = mode;
    if (text.rotation != 0 && text.rotation != 2) {
        text.direction = 1;
        if ((mode & 1) == static_cast<int>(doc.GetFontModeFlags() & 1))
            text.alignment = 2;
    }
    ComputeTextObjectExtent(doc, text, 0);
    if (text.columnWidthOn && text.measuredWidth < text.measuredHeight)
        text.measuredWidth = text.measuredHeight;
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, false);
}

int ViewInPlaceText::CommitEditorText(CDC& dc, CDravikDoc& doc, CTer*& editor, bool newObject, bool keepFeedback)
{
    editor = inPlaceEditor.IsWindow() ? &inPlaceEditor : nullptr;
    if (!editor)
        return 0;
    int result = 1;
    auto* text = static_cast<CFormText*>(editedObject);
    const int kind = editedKind;
    if (text) {
        const uint16_t widthBefore = text->measuredWidth;
        const uint16_t heightBefore = text->measuredHeight;
        DocumentEditorFonts fonts(doc);
        EditorReadOptions read;
        read.paragraphFlag = newObject;
        read.pendingAlignment = std::exchange(view_.textFormatting.pendingAlignment, 9);
        read.chooseIndentation = ChooseIndentationInDialog(&doc, &view_);
        if (!StoreEditorTextInObject(inPlaceEditor, doc, *text, fonts, read)) {
            view_.selectedKind = KindNone;
            view_.selectedObject = nullptr;
            result = 0;
        } else if (!keepFeedback) {
            view_.selection.RedrawSelectionFeedback(dc, doc, text, false);
        }
        if (result != 0 && RemoveIfEmpty(doc, *text, kind)) {
            view_.selectedObject = nullptr;
            view_.selectedKind = KindNone;
            view_.editFinish.selectionSubState = 0;
            editedObject = nullptr;
            text = nullptr;
            result = 0;
        }
        if (result != 0)
            result = FinishStoredText(dc, doc, *text, kind, newObject, widthBefore, heightBefore);
        else if (text && IsDataBoxKind(kind))
            RestoreEditedBoxRuns(doc, static_cast<CFormDataBox&>(*text));
    }
    doc.BranchEdit.reset();
    editedObject = nullptr;
    editedKind = KindNone;
    return result;
}

int ViewInPlaceText::FinishStoredText(CDC& dc, CDravikDoc& doc, CFormText& text, int kind, bool newObject,
                                  uint16_t widthBefore, uint16_t heightBefore)
{
    RefreshFontMode(doc, text, view_.mouseTracking.pathInProgress);
    bool conditionalRefreshed = false;
    if (IsDataBoxKind(kind)) {
        auto& box = static_cast<CFormDataBox&>(text);
        if (box.conditionalText) {
            StoreEditedInSelectedBranch(doc, box);
            RestoreEditedBoxRuns(doc, box);
            conditionalRefreshed = true;
        }
    }
    const bool changed = conditionalRefreshed || StoreEditedChanged(doc, text, kind);
    // A text left as it was keeps its frame; a new or changed one fits its words.
    if (IsPlainTextKind(kind) && (newObject || changed)) {
        StoreEditedDropDefaultColumn(doc, text);
        StoreEditedRebound(doc, text);
    }
    if (changed)
        doc.SetModifiedFlag(true);
    const bool resized = text.measuredWidth != widthBefore || text.measuredHeight != heightBefore ||
                         text.measuredWidth == 0 || text.measuredHeight == 0;
    if (changed && resized && text.frameKind != kAttachNone)
        StoreEditedPlaceInCellAgain(view_, dc, doc, text, IsDataBoxKind(kind));
    PositionAttachedText(doc, text, IsDataBoxKind(kind), true);
    int result = 1;
    if (!conditionalRefreshed && (newObject || IsDataBoxKind(kind) || IsFieldReferenceText(doc, text))) {
        bool converted = false;
        CFormDataBox* box = FindObjectFieldReference(doc, &text, IsDataBoxKind(kind), true, false, converted);
        if (box) {
            SelectDataBox(dc, doc, box);
            if (converted) {
                editedObject = nullptr;
                doc.SetModifiedFlag(true);
            }
        } else if (IsDataBoxKind(kind)) {
            ConvertEditedDataBoxToText(doc, static_cast<CFormDataBox&>(text));
            result = 0;
        }
        CompactDocumentFonts(&view_, doc, KindText);
    }
    return result;
}

bool IsFieldReferenceText(const CDravikDoc& doc, const CFormText& text)
{
    // The data subsystem's scanner, asked whether it finds one reference
    // that is the whole text.
    CString joined;
    for (const text_data_record& run : text.runs)
        joined += run.text;
    const FieldReferenceScan scan = FindNextFieldReference(doc.DataState.fields, joined);
    return scan.found && scan.start == 0 && scan.end == static_cast<int>(joined.size()) - 1;
}

void ViewInPlaceText::ConvertEditedDataBoxToText(CDravikDoc& doc, CFormDataBox& box)
{
    box.MakeStaticText(doc);
    doc.RemoveDataBox(&box);
    view_.selectedObject = nullptr;
    view_.selectedKind = KindNone;
    view_.editFinish.selectionSubState = 0;
    editedObject = nullptr;
}

void ViewInPlaceText::SelectDataBox(CDC& dc, CDravikDoc& doc, CFormDataBox* box)
{
    if (!box)
        return;
    doc.WindowMerged().Forget(*box);
    box->RebuildReferenceText(box->runs);
    StoreEditedMerge(doc, *box);
    // Its frame holds the record's words the merge put in, not the field's name.
    MeasureAndBoundText(doc, *box, true);
    view_.selectedKind = KindDataBox;
    view_.selection.SelectObjectWithFeedback(dc, doc, box);
}
