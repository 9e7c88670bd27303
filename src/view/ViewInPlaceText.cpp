// Opening the in-place editor over a text or data box, and closing it again.

#include <algorithm>
#include <new>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/ScopedGrid.h"
#include "model/DocumentServices.h"
#include "platform/gdi/CDC.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"
#include "view/CDravikView.h"
#include "platform/ui/MessageMap.h"
#include "view/ViewCommandIds.h"
#include "view/InPlaceEdit.h"
#include "view/InPlaceEditEnd.h"
#include "view/InPlaceEditRect.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kInPlaceEditFailure = 15034;
constexpr int kInPlaceEditMinimumWidth = 200;  // pixels
constexpr int kInPlaceEditExtraWidth = 25;
constexpr int kInPlaceEditExtraHeight = 20;
constexpr uint32_t kInPlaceEditParagraphMarkers = 1u << 4;  // option word 3: "Show Paragraph Markers"

InPlaceEditExtent InPlaceEditExtentOf(CDravikDoc& doc, const CFormText& text)
{
    InPlaceEditExtent extent;
    const ScopedGrid grid(doc, text.gridNumber);
    extent.gridOrigin = {doc.GridOriginDotsX, doc.GridOriginDotsY};
    extent.x = ResolveValueUnitDots(doc, text.x);
    extent.y = ResolveValueUnitDots(doc, text.y);
    extent.bottom = text.placedRect.bottom;
    extent.frameWidth = text.frameWidth;
    // A text with a caption would open at least 900 dots high; no record
    // names the caption, so the frame height stands.
    extent.frameHeight = text.frameHeight;
    extent.measuredWidth = text.measuredWidth;
    extent.measuredHeight = text.measuredHeight;
    extent.rotation = text.rotation;
    return extent;
}

// The editor's rectangle in device units. The view turns page rectangles
// itself, so the extent is worked out on the upright page.
CRect InPlaceEditRect(const CDravikView& view, CDC& dc, CDravikDoc& doc, const CFormText& text)
{
    RECT rect = InPlaceEditPageRect(InPlaceEditExtentOf(doc, text));
    view.rotation.DesignRectToDisplayOrdered(doc, rect);
    RECT client{};
    view.GetClientRect(&client);
    CRect visible(client);
    dc.DPtoLP(&visible);
    visible.NormalizeRect();
    // Without a window size yet, nothing is known to overrun.
    if (visible.IsRectEmpty())
        visible = CRect(0, 0, rect.right, rect.bottom);
    CRect shown(KeepInPlaceEditVisible(rect, visible));
    if (text.columnWidthOn && text.columns && !text.columns->widths.IsEmpty())
        shown.right = std::max<int32_t>(shown.right,
                                        shown.left + ResolveValueUnitDots(doc, text.columns->widths[0]));
    dc.LPtoDP(&shown);
    shown.NormalizeRect();
    shown.bottom += kInPlaceEditExtraHeight;
    shown.right = std::max<int32_t>(shown.right + kInPlaceEditExtraWidth, shown.left + kInPlaceEditMinimumWidth);
    return shown;
}

EditorStreamOptions InPlaceEditStreamOptions(const CDravikView& view, const CDravikDoc& doc)
{
    EditorStreamOptions options;
    options.setUpNewEditor = true;
    options.rotatedTurns = view.designRotation;
    if (const Workspace* frame = GetWorkspace()) {
        options.bulletActiveKind = frame->m_BulletActive;
        options.paragraphMarkers = (frame->m_Preferences.OptionWords[3] & kInPlaceEditParagraphMarkers) != 0;
        options.noTrueType = (frame->m_Preferences.OptionWords[1] & Preferences_record::kNoTrueType) != 0;
    }
    options.documentOrientation = (doc.GetFontModeFlags() & 1) != 0;
    if (doc.DesignPageSize.cx > 0 && doc.DesignPageSize.cy > 0) {
        options.pageWidthDots = doc.DesignPageSize.cx;
        options.pageHeightDots = doc.DesignPageSize.cy;
    }
    return options;
}

// The runs a data box is made of: its design runs, or for a conditional box
// those of the branch its rules choose for the current record.
OCArray<text_data_record> InPlaceEditOwnRuns(ConditionEvaluator& conditions, CFormDataBox& box)
{
    if (!box.conditionalText || box.textConditions.GetSize() == 0)
        return box.runs;
    const OCArray<text_data_record>* branch = SelectConditionalText(conditions, &box.textConditions, false, false, false);
    return branch ? *branch : OCArray<text_data_record>{};
}

}  // namespace

void MeasureTextUnturned(CDravikDoc& doc, CFormText& text)
{
    // A quarter or three-quarter turn swaps the extent: the editor shows the
    // text upright.
    if (text.rotation != 1 && text.rotation != 3)
        return;
    const int32_t rotation = text.rotation;
    const int32_t direction = text.direction;
    text.rotation = 0;
    if (direction == 3)
        text.direction = 0;
    else if (direction == 4)
        text.direction = 1;
    ComputeTextObjectExtent(doc, text, 0);
    text.rotation = rotation;
    text.direction = direction;
}

void ViewInPlaceText::OnEditText()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject)
        return;
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // A data box keeps no text-runs flag, so it opens through the text
    // editor like a text.
    if (IsTextObjectKind(view_.selectedKind))
        StartTextEdit(*dc, *doc, IsDataBoxKind(view_.selectedKind) ? KindDataBox : KindText, view_.selectedObject);
}

void ViewInPlaceText::PaintObjectAreaWhite(CDC& dc, CDravikDoc& doc, CObject* object)
{
    const RECT* shown = ViewPageRendering::ObjectDisplayRect(object);
    if (!shown)
        return;
    RECT rect = *shown;
    view_.rotation.DesignRectToDisplayOrdered(doc, rect);
    CGdiObject* brush = dc.SelectStockObject(WHITE_BRUSH);
    CGdiObject* pen = dc.SelectStockObject(WHITE_PEN);
    dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
    dc.SelectObject(pen);
    dc.SelectObject(brush);
}

void ViewInPlaceText::StartTextEdit(CDC& dc, CDravikDoc& doc, int kind, CObject* object)
{
    if (!object)
        return;
    auto* text = static_cast<CFormText*>(object);
    view_.selection.RedrawSelectionFeedback(dc, doc, object, false);
    // A box keeps no continuation flag to tell its chain's head by, so the
    // box itself is edited, at its own height.
    if (text->rotation == 1 || text->rotation == 3) {
        PaintObjectAreaWhite(dc, doc, object);
        MeasureTextUnturned(doc, *text);
    }
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    DeleteEditCopy();
    if (IsDataBoxKind(kind)) {
        auto& box = static_cast<CFormDataBox&>(*text);
        if (CMainFrame* frame = GetMainFrame()) {
            DocumentRecord record(doc, frame->m_Workspace);
            MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), box, false);
            // The editor holds what the box is made of, its fields by name:
            // a record's values read back would stand in for the fields.
            doc.WindowMerged().ShowDesign(box);
            if (box.conditionalText && box.textConditions.GetSize() > 0) {
                doc.BranchEdit = CDravikDoc::InPlaceBranchEdit{&box, box.runs};
                box.runs = InPlaceEditOwnRuns(record.Conditions(), box);
            }
        }
    }
    OpenEditorOver(dc, doc, kind, *text);
}

void ViewInPlaceText::StartDataBoxRichEdit(CDC& dc, CDravikDoc& doc, CFormDataBox* box)
{
    if (!box)
        return;
    view_.selection.RedrawSelectionFeedback(dc, doc, box, false);
    if (box->rotation == 1 || box->rotation == 3) {
        PaintObjectAreaWhite(dc, doc, box);
        MeasureTextUnturned(doc, *box);
    }
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    // The stored design runs are edited, not the merged ones.
    doc.WindowMerged().ShowDesign(*box);
    DeleteEditCopy();
    OpenEditorOver(dc, doc, KindDataBox, *box);
}

bool ViewInPlaceText::OpenEditorOver(CDC& dc, CDravikDoc& doc, int kind, CFormText& text)
{
    view_.selectedKind = kind;
    view_.selectedObject = &text;
    view_.undo.SaveDragStartCopy(doc);
    editedObject = &text;
    editedKind = kind;
    editorWidthFixed = false;
    bool loaded = false;
    try {
        const CRect rect = InPlaceEditRect(view_, dc, doc, text);
        if (inPlaceEditor.IsWindow())
            inPlaceEditor.DestroyWindow();
        const uint32_t style = text.columnWidthOn ? CTer::kWrappingStyle : CTer::kInPlaceStyle;
        if (inPlaceEditor.Create(style, rect, &view_, CTer::kEditorId)) {
            editorOffset = {rect.left, rect.top};
            inPlaceEditor.Control().SetZoom(view_.zoomScroll.GetZoomPercent());
            DocumentEditorFonts fonts(doc);
            loaded = LoadTextObjectIntoEditor(inPlaceEditor, doc, text, fonts, InPlaceEditStreamOptions(view_, doc));
            view_.textFormatting.pendingAlignment = 9;
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"text editor");
        loaded = false;
        editedObject = nullptr;
    }
    if (loaded) {
        inPlaceEditor.SetFocus();
        view_.editingInPlace = true;
        return true;
    }
    if (editedObject)
        ReportError(doc, kInPlaceEditFailure);
    if (inPlaceEditor.IsWindow())
        inPlaceEditor.DestroyWindow();
    editedObject = nullptr;
    editedKind = KindNone;
    view_.editingInPlace = false;
    return false;
}

void ViewInPlaceText::RestoreEditedBoxRuns(CDravikDoc& doc, CFormDataBox& box)
{
    if (!doc.BranchEdit || doc.BranchEdit->box != &box)
        return;
    doc.WindowMerged().Show(box, box.runs);
    box.runs = std::move(doc.BranchEdit->designRuns);
    doc.BranchEdit.reset();
}

int ViewInPlaceText::DeleteEditCopy()
{
    // The view makes no temporary copy of an edited object, so there is
    // none to delete.
    return 0;
}

void ViewInPlaceText::EndIfEditing(CDravikDoc& doc)
{
    if (!view_.editingInPlace)
        return;
    if (const std::unique_ptr<CDC> dc = view_.OpenClientDC())
        EndInPlaceTextEdit(*dc, doc);
}

void ViewInPlaceText::DropEditorOf(CDravikDoc& doc, const CObject& object)
{
    if (!view_.editingInPlace || editedObject != &object)
        return;
    if (IsDataBoxKind(editedKind))
        RestoreEditedBoxRuns(doc, *static_cast<CFormDataBox*>(editedObject));
    if (inPlaceEditor.IsWindow())
        inPlaceEditor.DestroyWindow();
    editedObject = nullptr;
    editedKind = KindNone;
    view_.editingInPlace = false;
    newTextEdit = false;
    pendingRibbonFont = false;
    view_.InvalidateRect(nullptr, true);
}

bool ViewInPlaceText::EndInPlaceTextEdit(CDC& dc, CDravikDoc& doc)
{
    CRect shown;
    if (inPlaceEditor.IsWindow()) {
        shown = inPlaceEditor.GetWindowRect();
        shown.InflateRect(32, 32);
    }
    CTer* editor = nullptr;
    const int kind = editedKind;
    const bool kept = CommitEditorText(dc, doc, editor, newTextEdit, false) != 0;
    if (inPlaceEditor.IsWindow())
        inPlaceEditor.DestroyWindow();
    if (!shown.IsRectEmpty())
        view_.InvalidateRect(&shown, true);
    // A data box keeps no font-barcode flag or expression, so no barcode
    // transform runs before the 2-D page.
    const bool pageShown = kept && FollowUpEndedTextEdit(view_, doc, kind, !shown.IsRectEmpty());
    view_.InvalidateRect(nullptr, true);
    view_.editingInPlace = false;
    newTextEdit = false;
    pendingRibbonFont = false;
    // The text kept is measured now: its size replaces the editor's.
    if (kept)
        view_.statusUpdates.ShowSelectionSizeAgain(doc);
    return pageShown;
}

// The commands and editor notifications this part takes, added to the
// view's message map.
void ViewInPlaceText::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_EDIT_TEXT, &CDravikView::inPlaceText, &ViewInPlaceText::OnEditText)
        .Message(kEditorContentChanged, &CDravikView::inPlaceText, &ViewInPlaceText::OnEditorContentChanged)
        .Message(kEditorSelectionChanged, &CDravikView::inPlaceText, &ViewInPlaceText::OnEditorSelectionChanged);
}
