// Applying the current font to one text or data box: the reference run (the
// first, or the second after a bullet) takes the resolved font, the runs
// after it are remapped, and the object is measured and bounded again.

#include "view/CDravikView.h"

#include "app/CMainFrame.h"
#include "fonts/CompactDocumentFonts.h"
#include "commands/ResolveStyledFont.h"
#include "core/NumberedMessages.h"
#include "data/DataBoxMeasure.h"
#include "fonts/FontTableBits.h"
#include "fonts/PrinterFontFaces.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "richtext/ApplyTextTabStops.h"
#include "richtext/TextRunOperations.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/PositionAttachedText.h"

namespace {

constexpr uint32_t kFallbackFontMessage = 15663;

int ReferenceRunIndex(const CFormText& text) { return text.bulleted && text.runs.GetSize() > 1 ? 1 : 0; }

// Runs after the reference run that set a font take the change; with
// bullets on, the run after a line end (the next bullet) keeps its font.
bool RemapFurtherRuns(CDravikDoc& doc, CFormText& text, int reference, const RunFontChange& change)
{
    bool remapped = false;
    for (int i = reference + 1; i < text.runs.GetSize(); ++i) {
        if (text.bulleted && (text.runs[i - 1].flags & text_data_record::kHardLineEnd) != 0)
            continue;
        text_data_record& run = text.runs[i];
        if (!run.SetsFont())
            continue;
        const int number = RemapRunFont(doc, run, change);
        if (number != run.fontNumber) {
            run.fontNumber = static_cast<int16_t>(number);
            MarkFontUsed(doc, number);
            remapped = true;
        }
    }
    return remapped;
}

void Remeasure(CDravikDoc& doc, CFormText& text, CFormDataBox* box)
{
    if (text.columnWidthOn && !text.IsBarcode())
        ApplyTextTabStops(doc, text, false);
    if (box) {
        // TODO(data): a conditional box refreshes its conditional text and
        // the box is merged again for the current record first.
        MeasureDataBox(doc, *box, false, false);
    } else {
        ComputeTextObjectExtent(doc, text, 0);
    }
    PositionAttachedText(doc, text, box != nullptr, true);
    text.CalcBounds(doc);
    if (box)
        box->NormalizeBounds(doc, true);
    else
        text.NormalizeBounds(doc, false);
    // TODO(view): the object is redrawn before and after (RedrawTextObject).
}

}  // namespace

bool CDravikView::ApplyFontToTextObject(CDravikDoc& doc, CMainFrame& frame, int kind, CObject* object,
                                        std::u16string_view face, int changeFlags, int symbolSet)
{
    if (kind != KindText && kind != KindDataBox)
        return false;  // TODO(view): graphs and OMR marks.
    auto& text = static_cast<CFormText&>(*object);
    auto* box = kind == KindDataBox ? static_cast<CFormDataBox*>(&text) : nullptr;
    if (changeFlags == 0 || text.runs.IsEmpty() || text.IsBarcode())
        return false;

    const int reference = ReferenceRunIndex(text);
    text_data_record& referenceRun = text.runs[reference];
    const int referenceFont = referenceRun.SetsFont() ? referenceRun.fontNumber : 1;

    // What the command does not change comes from the reference font.
    FontStyleRequest style{frame.m_Workspace.m_CurrentFontSize, frame.m_Workspace.m_CurrentBold, frame.m_Workspace.m_CurrentItalic, false, false};
    // TODO(app): the frame's reverse and mirror effects and the family's
    // missing bold and italic (CheckFontStyles).
    const FontStyleRequest own = StyleOfFont(doc, referenceFont);
    if ((changeFlags & kFontChangeStyle) == 0) {
        style.bold = own.bold;
        style.italic = own.italic;
        style.underscore = own.underscore;
        style.plus = own.plus;
    }
    if ((changeFlags & kFontChangeSize) == 0)
        style.pointSize = own.pointSize;
    CString family(face);
    if ((changeFlags & kFontChangeFace) == 0) {
        WindowsFontMapping mapped;
        if (MapPrinterFontToWindowsFont(doc, referenceFont, mapped))
            family = mapped.face;
    }
    if (changeFlags & (kFontChangeOnePointLarger | kFontChangeOnePointSmaller)) {
        // TODO(view): the one-point size step of every run's printer font.
        return false;
    }

    const int fontMode = text.fontOrientation;
    const ResolvedFont resolved = ResolveStyledFont(doc, family, style, symbolSet, fontMode);
    if (resolved.number == -1)
        return false;
    if (resolved.fallback)
        ReportWarning(doc, kFallbackFontMessage, family, resolved.family);
    MarkFontUsed(doc, resolved.number);

    if (referenceRun.SetsFont() && referenceRun.fontNumber == resolved.number)
        return false;
    referenceRun.flags |= text_data_record::kSetsFont;
    referenceRun.fontNumber = static_cast<int16_t>(resolved.number);
    if ((changeFlags & kFontChangeFirstRunOnly) == 0) {
        const RunFontChange change{resolved.number, family, changeFlags, style, symbolSet, fontMode};
        if (RemapFurtherRuns(doc, text, reference, change))
            CoalesceTextRuns(text.runs);
    }
    Remeasure(doc, text, box);
    CompactDocumentFonts(this, doc, kind);
    doc.SetModifiedFlag(true);
    return true;
}
