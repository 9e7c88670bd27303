// The font-size nudge of a text or data box. It lives beside the object but
// works through the view: the nudged size becomes the view's current font.

#include "model/CFormText.h"

#include "app/CMainFrame.h"
#include "data/DataBoxMeasure.h"
#include "model/FontRecords.h"
#include "fonts/PrinterFontFaces.h"
#include "model/doc_font_table.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "view/CDravikView.h"
#include "model/PositionAttachedText.h"
#include "model/UpdateTextObjectMetrics.h"

namespace {

constexpr int32_t kOnePoint = 100;  // hundredths

// Null when the first run sets no font or its number lies outside 0 to kFontSlotCount - 1; the
// slot itself may also be null, so callers test the result.
const font_record* FirstRunFont(const CDravikDoc& doc, const CFormText& text)
{
    if (text.runs.IsEmpty() || !text.runs[0].SetsFont())
        return nullptr;
    const int number = text.runs[0].fontNumber;
    if (number < 0 || number >= kFontSlotCount)
        return nullptr;
    return doc.FontTable.fontSlots[static_cast<size_t>(number)];
}

}  // namespace

void CFormText::NudgeFontSize(CDravikDoc& doc, int direction)
{
    if (IsBarcode())
        return;
    const font_record* font = FirstRunFont(doc, *this);
    if (!font)
        return;
    // Works in hundredths of a point: a cell height of 1200 with direction -1 gives 1100.
    const int32_t size = GetFontCellHeight(*font) + direction * kOnePoint;
    auto* view = dynamic_cast<CDravikView*>(doc.GetFirstView());
    // Without a view only the frame's size is set and the object is left alone, as it is when the
    // size did not change.
    const bool changed = view ? view->fonts.SetCurrentFontSize(size) : ViewFonts::SetFrameFontSize(size);
    if (!changed || !view)
        return;

    WindowsFontMapping mapped;
    // Reading runs[0] needs no further test here, since FirstRunFont has already found a run with
    // a valid font number.
    if (CMainFrame* frame = GetMainFrame(); frame && MapPrinterFontToWindowsFont(doc, runs[0].fontNumber, mapped))
        view->fonts.SetCurrentFont(*frame, doc, mapped.face, true, kFontChangeSize, 0);

    auto* box = dynamic_cast<CFormDataBox*>(this);
    if (box)
        MeasureDataBox(doc, *box, false, false);
    else
        UpdateTextObjectMetrics(doc, *this, false, false);
    // Placed after the measuring above, so that position and bounds are worked out from the new
    // size.
    PositionAttachedText(doc, *this, box != nullptr, true);
    CalcBounds(doc);
    if (box)
        box->NormalizeBounds(doc, true);
    else
        NormalizeBounds(doc, false);
}
