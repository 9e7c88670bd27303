// The ribbon's font boxes for a text, a data box or the texts of a group
// selection.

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

namespace {

constexpr int kViewTextFormatPlainField = 0;
constexpr int kViewTextFormatConditionalField = 2;

void ViewTextFormatEmpty(CMainFrame& frame)
{
    frame.ResetRibbonCombo(ID_SELECT_FONT, false);
    frame.ClearRibbonEditText(ID_SELECT_FONT);
    ViewFonts::SetFrameFontSize(-1);
}

// Clears `sameFont` or `sameSize` when the run's font differs from the one
// the ribbon shows now.
void ViewTextFormatCompare(CDravikDoc& doc, const Workspace& shown, const text_data_record& run, bool& sameFont,
                           bool& sameSize)
{
    if (!run.SetsFont() || run.fontNumber <= 0 || run.fontNumber >= kFontPositions)
        return;
    const font_record* record = SlotOrFontZero(doc.FontTable, run.fontNumber);
    WindowsFontMapping mapped;
    if (!record || !MapPrinterFontToWindowsFont(doc, run.fontNumber, mapped))
        return;
    const int32_t size = record->pointSize;
    if (size > 0 && shown.m_CurrentFontSize > 0 && size != shown.m_CurrentFontSize)
        sameSize = false;
    if (!mapped.face.empty() && !shown.m_CurrentFontName.empty() && mapped.face != shown.m_CurrentFontName)
        sameFont = false;
}

}  // namespace

void ViewStatusUpdates::ShowTextFormat(CDravikDoc& doc, CMainFrame& frame, const CFormText& text, int runCount,
                                 bool sameFont, bool sameSize)
{
    if (runCount <= 0)
        return;
    if (!sameFont && !sameSize)
        ViewTextFormatEmpty(frame);
    else
        ShowTextRunFontOnRibbon(doc, frame, text, sameFont, sameSize);
}

void ViewStatusUpdates::ShowDataBoxTextFormat(CDravikDoc& doc, CMainFrame& frame, const CFormDataBox& box, int runCount,
                                        bool sameFont, bool sameSize)
{
    if (runCount <= 0)
        return;
    if (sameFont || sameSize) {
        ShowTextRunFontOnRibbon(doc, frame, box, sameFont, sameSize);  // the field name too
        return;
    }
    ViewTextFormatEmpty(frame);
    if (!box.fieldReference.empty())
        frame.ClassifyFieldName(box.fieldReference,
                                box.conditionalText ? kViewTextFormatConditionalField : kViewTextFormatPlainField);
}

void ViewStatusUpdates::ShowGroupTextFormat(CDravikDoc& doc, CMainFrame* frame)
{
    if (!frame || doc.GroupMembers[0].IsEmpty())
        return;
    // Each member is compared with the font the member before it left on
    // the ribbon, so one differing member empties the box for good. The
    // first is compared with nothing: what the ribbon showed before the
    // group belongs to another selection.
    bool sameFont = true;
    bool sameSize = true;
    bool shownOne = false;
    for (const s_FormGroupElements& member : doc.GroupMembers[0]) {
        if (!IsTextObjectKind(member.kind) || !member.object)
            continue;
        const auto& text = *static_cast<const CFormText*>(member.object);
        const int runCount = text.runs.GetSize();
        if (runCount == 0)
            continue;
        if (text.IsBarcode()) {
            sameFont = false;
            sameSize = false;
        } else if (shownOne && (sameFont || sameSize)) {
            ViewTextFormatCompare(doc, frame->m_Workspace, text.runs[0], sameFont, sameSize);
        }
        shownOne = true;
        if (IsDataBoxKind(member.kind))
            ShowDataBoxTextFormat(doc, *frame, static_cast<const CFormDataBox&>(text), runCount, sameFont, sameSize);
        else
            ShowTextFormat(doc, *frame, text, runCount, sameFont, sameSize);
    }
}
