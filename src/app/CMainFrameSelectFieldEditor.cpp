// A chosen field typed into the view's open in-place editor as a reference,
// with the item number of a field that holds several values.

#include "app/CMainFrameSelectFieldEditor.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/TextConversion.h"
#include "model/DataFileState.h"
#include "data/DocumentRecord.h"
#include "data/FieldPlacement.h"
#include "data/RecordFields.h"
#include "model/dataTable.h"
#include "dataui/CDataDelimitedIndex.h"
#include "model/CDravikDoc.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Trim.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"

namespace {

// Used with one added, so the narrowing calls below are given 133 as their limit.
constexpr size_t kSelectFieldEditorReferenceBytes = 132;
constexpr size_t kSelectFieldEditorSeparatorChars = 16;
constexpr uint16_t kSelectFieldEditorFieldNotDroppable = 15316;
// Pixels assumed per character when the caret's line is empty and offers no average to measure.
constexpr int kSelectFieldEditorEmptyLineCharWidth = 16;
constexpr int kSelectFieldEditorEstimatePad = 8;
constexpr int kSelectFieldEditorWidenPad = 150;
constexpr int kSelectFieldEditorGrowPad = 10;
constexpr int kSelectFieldEditorRoomPad = 15;

// An empty name and the words "None" and "<None>", in upper or lower case, all mean that no field
// was chosen.
bool SelectFieldEditorNamesNoField(std::u16string_view name)
{
    return name.empty() || platform::CompareNoCase(name, u"None") == 0 || platform::CompareNoCase(name, u"<None>") == 0;
}

// Line data places only its data fields and variables, never a hidden row.
bool SelectFieldEditorTakesRow(const CDravikDoc& document, const dataTable& row)
{
    // Documents that do not place fields by column accept every row. For the others, a data field
    // marked isSearchArea is refused, as is a row that is neither data field nor variable.
    if (!PlacesFieldsByColumn(document.DataState))
        return true;
    return (row.isDataField || row.isVariable) && !row.isSearchArea;
}

// The width of the caret's line and the height of all the text, pixels.
int SelectFieldEditorLineWidth(const platform::RichEditControl& control, int line)
{
    // Several rows can carry the same line number, so the widest last edge among them counts. Rows
    // without edges are skipped, and a line with none gives 0.
    double width = 0;
    for (const platform::RichRow& row : control.RowsPixels()) {
        if (row.line == line && !row.edges.empty())
            width = std::max(width, row.edges.back());
    }
    return static_cast<int>(width);
}

int SelectFieldEditorTextHeight(const platform::RichEditControl& control)
{
    int bottom = 0;
    for (const platform::RichRow& row : control.RowsPixels())
        bottom = std::max(bottom, row.top + row.height);
    return bottom;
}

// Room for the name just typed: wider while the box stays on the page as
// drawn, else one line taller (the width is then kept).
void SelectFieldEditorGrow(CDravikView& view, size_t nameChars)
{
    const platform::RichEditControl& control = view.inPlaceText.inPlaceEditor.Control();
    const int line = control.GetCaret().first;
    const int lineChars = control.LineLength(line);
    const int lineWidth = SelectFieldEditorLineWidth(control, line);
    const int chars = static_cast<int>(nameChars);
    // The average character width is a whole-number division. A 10-character name on a line of 20
    // characters and 205 pixels gives 10 * 10 + 8 = 108; on an empty line it gives 160.
    const int estimate = lineChars > 0 ? chars * (lineWidth / lineChars) + kSelectFieldEditorEstimatePad
                                       : chars * kSelectFieldEditorEmptyLineCharWidth;
    CRect window = view.inPlaceText.inPlaceEditor.GetWindowRect();
    // Twice the estimate must be free beside the line. With a 200-pixel line and an estimate of
    // 108, a box 416 pixels wide is left as it is.
    if (window.Width() >= lineWidth + 2 * estimate)
        return;
    const int pageOnScreen = view.zoomScroll.ZoomedPageSize(view.screenDpi).cx;
    // The page is taken as centred in the client area, or as starting at 0 when it is wider. A
    // 600-pixel page in a 1000-pixel client area runs from 200 to 800.
    const int pageLeft = std::max(0, (view.zoomScroll.ClientSize().cx - pageOnScreen) / 2);
    const int scrolled = std::max<int>(0, view.scrollPosition.x);
    const int widened = window.right + estimate + kSelectFieldEditorWidenPad;
    // With that page, no scrolling and an estimate of 108, a right edge at 500 becomes 758 and
    // fits. One at 600 would reach 858, so the box is considered for more height instead.
    if (scrolled + widened <= pageLeft + pageOnScreen) {
        window.right = widened;
        view.inPlaceText.inPlaceEditor.MoveWindow(window);
        return;
    }
    const int lineHeight = control.LineHeightPixels(line);
    // Height is added only when less than two lines plus the pad remain. With 60 pixels of text
    // and 20-pixel lines the limit is 115, so a box 100 high grows by 30.
    if (window.Height() < SelectFieldEditorTextHeight(control) + 2 * lineHeight + kSelectFieldEditorRoomPad) {
        window.bottom += lineHeight + kSelectFieldEditorGrowPad;
        view.inPlaceText.inPlaceEditor.MoveWindow(window);
        view.inPlaceText.editorWidthFixed = true;
    }
}

}  // namespace

// Puts referenceText at the caret, makes room and returns the focus to the editor. fieldName is
// not inserted; only its length is used, to estimate the room. Growing must follow the insertion
// because it measures the caret's line with the new text in it.
void InsertFieldTextIntoEditor(CDravikView& view, CDravikDoc& document, const CString& fieldName,
                               const CString& referenceText)
{
    platform::RichEditControl& control = view.inPlaceText.inPlaceEditor.Control();
    const platform::RichState state = control.GetState();
    // A selected block stays: the reference goes in before it.
    if (state.selectionKind != 0)
        control.SetCaret(state.firstLine, state.firstColumn);
    // The editor takes 8-bit text: what the document's code page cannot
    // hold is lost, and the reference is cut as the field would be.
    const std::string narrow = NarrowFromWideForDocument(document, referenceText, kSelectFieldEditorReferenceBytes + 1);
    control.InsertText(WideFromNarrowForDocument(document, narrow));
    SelectFieldEditorGrow(view, fieldName.size());
    view.inPlaceText.inPlaceEditor.SetFocus();
}

// Checks that row n may be placed, builds the reference and inserts it. A row flagged for item
// choice may first be evaluated and split, so that the user can pick one item.
void CMainFrame::InsertFieldReferenceIntoEditor(CDravikView& view, CDravikDoc& document, int n)
{
    // Lives until the method returns, so it also spans the message box and the item dialog.
    DeferredTimerPause pause(this);
    const CString name = m_Workspace.m_CurrentFieldName;
    const OCArray<dataTable>& rows = document.DataState.fields.rows.Rows();
    if (SelectFieldEditorNamesNoField(name) || n < 0 || n >= rows.GetSize())
        return;
    if (!SelectFieldEditorTakesRow(document, rows[n])) {
        platform::ShowMessageBox(platform::LoadString(kSelectFieldEditorFieldNotDroppable), CString(), MB_OK | MB_ICONSTOP);
        return;
    }
    // Item 0 is the default. It stands when the row is not flagged, when no values come back, or
    // when the item dialog is cancelled.
    CString reference = PlacedFieldReference(name, 0);
    const std::string narrow = NarrowFromWideForDocument(document, name, kSelectFieldEditorReferenceBytes + 1);
    const dataTable* row = nullptr;
    // The row is found again by name, and the first match is used, as in OnSelectField.
    for (const dataTable& candidate : rows) {
        if (RowName(candidate) == narrow) {
            row = &candidate;
            break;
        }
    }
    if (row && (row->flags & kRowNoDelimitedExtraction)) {
        const bool fieldsByColumn = PlacesFieldsByColumn(document.DataState) != 0;
        CStringArray values;
        {
            // The inner block ends the record's life before the item dialog opens; only the copied
            // values are needed after it.
            DocumentRecord record(document, m_Workspace);
            if (!record.Fields().Values().empty())
                record.Fields().EvaluateFieldDefinition(values, *row, 0, fieldsByColumn, false);
        }
        if (!values.empty()) {
            // Only the first value is split into items; further ones are ignored. For data placed
            // by column it is trimmed first, so that padding does not end up in the outer items.
            CString first = values[0];
            if (fieldsByColumn)
                first = CString(platform::Trim(first));
            const CString separator =
                WideFromUtf8(RowText(row->extractSeparator, sizeof row->extractSeparator), kSelectFieldEditorSeparatorChars + 1);
            CDataDelimitedIndex dialog(this);
            dialog.m_fieldName = name;
            dialog.m_parts = SplitDelimitedParts(first, separator);
            if (dialog.DoModal() == IDOK)
                reference = PlacedFieldReference(name, dialog.m_index);
        }
    }
    InsertFieldTextIntoEditor(view, document, name, reference);
}
