// A line's microtext on the design view: its text, field references filled
// in and in capitals, repeated along the line in the microtext font at the
// size's advance.

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/CFormLine.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "model/DocumentFieldReferences.h"
#include "core/MilliDotsToDots.h"
#include "fonts/DrawTextLines.h"
#include "platform/gdi/CDC.h"
#include "platform/text/CaseMapping.h"
#include "units/Length.h"

namespace {

constexpr int kNoPlacementFontMode = 4;
constexpr size_t kMicrotextBuffer = 1024;  // characters, with the terminator

}  // namespace

void CFormLine::DrawMicrotext(CDC& dc, CDravikDoc& doc, POINT p1, POINT p2, int o,
                              const DesignPlacement* placement) const
{
    const MicrotextSize& size = *MicrotextSizeOf(microtextSize);
    const int32_t length = MilliDotsToDots(GetLength(doc, false)) * 4;
    const int rotation = placement ? placement->rotation : 0;
    // The document's font-mode bits: the job record keeps none of its own.
    const int fontMode = placement ? static_cast<int>(doc.GetFontModeFlags()) : kNoPlacementFontMode;
    const CString text = platform::ToUpper(SubstituteDocumentFieldReferences(doc, microtext, kMicrotextBuffer));
    if (size.advance * static_cast<int32_t>(text.size()) < 1)
        return;

    // A temporary text takes no numbers from the document: redrawing must
    // not use up object and stacking numbers.
    uint16_t objectCounter = 0, stackingCounter = 0;
    CFormText temporary(&doc, &objectCounter, &stackingCounter);
    // P1 and P2 are where the view shows the line, turned and moved with the
    // placement: the text routines draw there as they are given.
    if (placement && placement->active) {
        temporary.rotation = 0;
        if (rotation == 1 || rotation == 3)
            o = o == Horizontal ? Vertical : Horizontal;
    }
    temporary.direction = o;
    temporary.x = value_unit::Resolved(Length::FromDots(p1.x).MilliDots() - doc.GridOriginX, x1.Unit());
    temporary.y = value_unit::Resolved(Length::FromDots(p1.y).MilliDots() - doc.GridOriginY, y1.Unit());
    temporary.horizontalSpacingOn = 1;
    temporary.horizontalSpacing = value_unit::Resolved(Length::FromDots(size.advance).MilliDots() / 4, UnitPrinterDot);

    text_data_record run;
    run.flags = text_data_record::kSetsFont | text_data_record::kHardLineEnd;
    if (colour.slot != 0) {
        run.flags |= text_data_record::kSetsColour;
        run.colour = colour.slot;
    }
    run.fontNumber = microtextFont;
    run.text = MicrotextString(text, microtextRepeats, size.advance, length);
    run.length = static_cast<uint16_t>(run.text.size());
    run.lengthPlus1 = static_cast<uint16_t>(run.length + 1);
    run.attributes[4] = static_cast<int16_t>(length / 4);
    temporary.runs.Add(run);

    const bool horizontal = (o == Horizontal && (rotation == 0 || rotation == 2)) ||
                            (o == Vertical && rotation != 0 && rotation != 2);
    if (horizontal) {
        DrawTextLinesHorizontal(dc, doc, temporary, true, 0, 0, CRect(p1.x, p1.y, p2.x, p2.y), rotation, fontMode);
        return;
    }
    // Stacked down the line from its upper end, two dots to the right.
    temporary.measuredHeight = static_cast<uint16_t>(length / 4);
    const int32_t top = std::min(p1.y, p2.y);
    DrawTextLinesVertical(dc, doc, temporary, true, Length::FromDots(p1.x + 2).MilliDots(),
                          Length::FromDots(top).MilliDots(), o, rotation, fontMode);
}
