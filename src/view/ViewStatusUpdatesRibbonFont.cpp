// The ribbon's font boxes and text effects follow the text or data box that
// becomes the selection.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "fonts/PrinterFontFaces.h"
#include "model/FormObjectBehaviour.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/text_data_record.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include <utility>
#include "model/CompactDocumentFonts.h"
#include "commands/ResolveStyledFont.h"
#include "model/NumberedMessages.h"
#include "data/DataBoxMeasure.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/FontTableBits.h"
#include "model/PrinterFontNames.h"
#include "model/FontRecords.h"
#include "fonts/FontSlots.h"
#include "platform/gdi/CDC.h"
#include "model/CFormDDGraph.h"
#include "model/CFormOMR.h"
#include "model/ApplyTextTabStops.h"
#include "richtext/TextRunOperations.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/PositionAttachedText.h"

namespace {

// Carries the font of a text's run to the ribbon's font name and size boxes, and its style and
// effects to the frame's workspace. ShowTextRunFontOnRibbon looks at one reference run, while
// ShowFirstRunFontOnRibbon walks on from it until a run has a font. Both look the record up, call
// ShowFontOnRibbon and then take over the run's style, or clear the boxes if there is no record.
// The workspace's current font name is shared state: the next font is compared with it to decide
// what has to change.
constexpr int kViewRibbonFontBoldWeight = 10;
// The field gallery's kinds of a field name.
constexpr int kViewRibbonFontPlainField = 0;
constexpr int kViewRibbonFontFormulaField = 1;
constexpr int kViewRibbonFontConditionalField = 2;

// With a bullet and at least two runs the answer is 1, otherwise 0. The index is valid for any
// text that has runs, so callers must rule out an empty list first.
int ViewRibbonFontReference(const CFormText& text) { return text.bulleted && text.runs.GetSize() > 1 ? 1 : 0; }

const font_record* ViewRibbonFontRecord(const CDravikDoc& doc, const text_data_record& run)
{
    // Font number 0 counts as no font here, and numbers from kFontPositions up are refused before
    // the table is read. Callers take null as "no font to show".
    if (!run.SetsFont() || run.fontNumber <= 0 || run.fontNumber >= kFontPositions)
        return nullptr;
    return SlotOrFontZero(doc.FontTable, run.fontNumber);
}

// The run's style and effects become the frame's current ones.
void ViewRibbonFontTakeStyle(Workspace& current, const font_record& record, const text_data_record& run)
{
    // Bold and italic come from the font record, the other three effects from the run's flags. A
    // weight of 10 is bold and 9 is not.
    current.m_CurrentBold = record.Weight() >= kViewRibbonFontBoldWeight;
    current.m_CurrentItalic = (record.style & 1) != 0;
    current.m_CurrentUnderline = (run.flags & text_data_record::kUnderlined) != 0;
    current.m_CurrentSubscript = (run.flags & text_data_record::kSubscript) != 0;
    current.m_CurrentSuperscript = (run.flags & text_data_record::kSuperscript) != 0;
}

void ViewRibbonFontClear(CMainFrame& frame)
{
    frame.ResetRibbonCombo(ID_SELECT_FONT, false);
    frame.ClearRibbonEditText(ID_SELECT_FONT);
    // A size of -1 stands for no size, as it does in ShowFontOnRibbon when the size is not to be
    // shown.
    ViewFonts::SetFrameFontSize(-1);
}

}  // namespace

void ViewStatusUpdates::ShowFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const font_record& record, int number,
                                   bool showName, bool showSize)
{
    WindowsFontMapping mapped;
    // Without a mapping the function leaves before it touches the ribbon or the workspace, so the
    // earlier font stays on show.
    if (!MapPrinterFontToWindowsFont(doc, number, mapped))
        return;
    frame.m_Workspace.m_FamilyLacksBold = mapped.noBold;
    frame.m_Workspace.m_FamilyLacksItalic = mapped.noItalic;
    // A record with point size 0 is treated as if no size had been asked for, and the size is then
    // set to -1.
    const bool sized = showSize && record.pointSize != 0;
    const bool sizeChanged = sized ? view_.fonts.SetCurrentFontSize(record.pointSize) : ViewFonts::SetFrameFontSize(-1);
    // When the name is not wanted, the size has already been dealt with above; the name box is
    // reset and the style is not set.
    if (!showName) {
        frame.ResetRibbonCombo(ID_SELECT_FONT, false);
        return;
    }
    // Size and style are each set in a statement of their own. Inside the short-circuiting test
    // below, a different face or a changed size would skip the style call.
    const bool styleChanged = view_.fonts.SetCurrentFontStyle(static_cast<int>(record.Weight()), record.style & 1);
    const bool sameFace = mapped.face == frame.m_Workspace.m_CurrentFontName;
    // If face, size and style all match, selecting the name in the combo is enough and the full
    // font change is avoided.
    if (sameFace && !sizeChanged && !styleChanged) {
        frame.SelectRibbonComboText(ID_SELECT_FONT, mapped.face, false);
        return;
    }
    // A new face without a size gives face and style, and the same face with a size gives size and
    // style. The style flag is passed in each case.
    const int flags = (sameFace ? 0 : kFontChangeFace) | (sized ? kFontChangeSize : 0) | kFontChangeStyle;
    view_.fonts.SetCurrentFont(frame, doc, mapped.face, false, flags, 0);
}

bool ViewStatusUpdates::ShowTextRunFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, bool showName,
                                          bool showSize)
{
    // The empty test also guards the index taken from ViewRibbonFontReference below.
    if ((!showName && !showSize) || text.runs.IsEmpty())
        return false;
    const text_data_record& run = text.runs[ViewRibbonFontReference(text)];
    const font_record* record = ViewRibbonFontRecord(doc, run);
    Workspace& current = frame.m_Workspace;
    if (record) {
        ShowFontOnRibbon(doc, frame, *record, run.fontNumber, showName, showSize);
        // Runs after ShowFontOnRibbon, so the run's own style and effects are the last ones
        // written to the workspace.
        ViewRibbonFontTakeStyle(current, *record, run);
    } else {
        ViewRibbonFontClear(frame);
    }
    // This happens whether or not the run had a font, so a data box's field name is classified
    // even when the font boxes were cleared.
    if (const auto* box = dynamic_cast<const CFormDataBox*>(&text); box && !box->fieldReference.empty()) {
        // A formula box is named as one; a plain field shows its row's kind,
        // a barcode transform among them.
        const int kind = box->formulaBox        ? kViewRibbonFontFormulaField
                         : box->conditionalText ? kViewRibbonFontConditionalField
                                                : kViewRibbonFontPlainField;
        frame.ClassifyFieldName(box->fieldReference, kind);
    }
    return record != nullptr;
}

bool ViewStatusUpdates::ShowFirstRunFontOnRibbon(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, bool showName,
                                           bool showSize)
{
    if ((!showName && !showSize) || text.runs.IsEmpty())
        return false;
    // The name is filled in before the search because ShowFontOnRibbon compares against it: a
    // first run in Arial then counts as the same face. It stays set even if no run has a font.
    if (frame.m_Workspace.m_CurrentFontName.empty())
        frame.m_Workspace.m_CurrentFontName = u"Arial";
    // With runs of no font, font 4 and font 7, font 4 is shown. In a bulleted text of several runs
    // the bullet's run is passed over.
    for (int i = ViewRibbonFontReference(text); i < text.runs.GetSize(); ++i) {
        const text_data_record& run = text.runs[i];
        const font_record* record = ViewRibbonFontRecord(doc, run);
        if (!record)
            continue;
        ShowFontOnRibbon(doc, frame, *record, run.fontNumber, showName, showSize);
        ViewRibbonFontTakeStyle(frame.m_Workspace, *record, run);
        return true;
    }
    ViewRibbonFontClear(frame);
    return false;
}

bool ViewStatusUpdates::SelectedTextIsMirrored(const CDravikDoc& doc) const
{
    // A group counts only in selection mode; in other edit modes a filled group list does not stop
    // the test of the selected object.
    if (view_.editMode == EditMode::Selection && !doc.GroupMembers[0].IsEmpty())
        return false;
    if (!IsTextObjectKind(view_.selectedKind) || !view_.selectedObject)
        return false;
    const auto& text = static_cast<const CFormText&>(*view_.selectedObject);
    // This reads run 0 even in a bulleted text, unlike the ribbon functions above, which start
    // after the bullet.
    if (text.runs.IsEmpty() || !text.runs[0].SetsFont())
        return false;
    const int number = text.runs[0].fontNumber;
    if (number <= 0 || number >= kFontPositions)
        return false;
    const font_record* record = SlotOrFontZero(doc.FontTable, number);
    return record && (record->flags2 & kFlags2Mirror) != 0;
}
