/*
 * Draws the text of a box on screen in two ways. The horizontal routine takes finished lines from
 * PlaceTextLines, whose pieces and underlines are placed relative to the text corner, and turns
 * each position onto the page through TurnedTextPoint, with a font made for the same quarter turn.
 * The vertical routine does no layout: it steps the characters of the runs down the page in the
 * font already selected in the context.
 */
#include "model/DrawTextLines.h"

#include "colours/DocColorSlots.h"
#include "fonts/FontMetrics.h"
#include "fonts/PrinterFontFaces.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/MilliDotsToDots.h"
#include "model/TextLinePlacement.h"
#include "platform/gdi/CDC.h"

#include <vector>

namespace {

constexpr const char16_t* kFallbackFace = u"Arial";

bool EndsLine(const text_data_record& run)
{
    return (run.flags & text_data_record::kHardLineEnd) != 0;
}

// Never below 1, so stacked characters and columns always move on.
int LineHeight(const CDC& dc)
{
    TEXTMETRICW metrics;
    dc.GetTextMetrics(&metrics);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
}

// A point of the text (along, down from the box's text corner) on the page,
// for text turned by quarter turns clockwise inside `box`.
POINT TurnedTextPoint(const RECT& box, int turns, int32_t along, int32_t down)
{
    // With one turn the text runs down the page and its lines stack leftward from the right edge:
    // for a box from (10, 20) to (110, 220), along 5 and down 3 give (107, 25).
    switch (turns & 3) {
    case 1: return {box.right - down, box.top + along};
    case 2: return {box.right - along, box.bottom - down};
    case 3: return {box.left + down, box.bottom - along};
    default: return {box.left + along, box.top + down};
    }
}

// The screen font of a document font number, its cell as high as the font's.
void CreateRunFont(CDC& dc, CDravikDoc& doc, CFont& font, int number, int turns)
{
    WindowsFontMapping mapping;
    const CString face = MapPrinterFontToWindowsFont(doc, number, mapping) && !mapping.face.empty()
                             ? mapping.face
                             : CString(kFallbackFace);
    const int height = Char_heights(doc, number).height;
    // GDI counts tenths of a degree anticlockwise while turns count clockwise: one turn gives
    // 2700, and the remainder brings no turn from 3600 to 0.
    const int escapement = (3600 - 900 * (turns & 3)) % 3600;
    font.CreateFont(height > 0 ? height : 50, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 1, 0, face);
    (void)dc;
}

}  // namespace

void DrawTextLinesHorizontal(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable, int32_t xOffset,
                             int32_t yOffset, const RECT& work, int viewRotation, int)
{
    const int turns = (text.rotation + (viewRotation == 4 ? 0 : viewRotation)) & 3;
    CRect box(work);
    // TurnedTextPoint measures from named edges, so left and top must be the smaller values.
    box.NormalizeRect();
    box.OffsetRect(MilliDotsToDots(xOffset), MilliDotsToDots(yOffset));
    const int32_t extent = TextBoxExtent(doc, text);
    const std::vector<PlacedTextLine> lines = PlaceTextLines(doc, text, extent);

    const COLORREF startColour = dc.GetTextColor();
    CFont* previous = dc.GetCurrentFont();
    CFont runFont;
    int selectedFont = -1;
    for (const PlacedTextLine& line : lines) {
        for (const PlacedTextPiece& piece : line.pieces) {
            if (piece.font != selectedFont) {
                // A font still selected in the context must not be deleted, so the former one goes
                // back in first.
                dc.SelectObject(previous);
                runFont.DeleteObject();
                CreateRunFont(dc, doc, runFont, piece.font, turns);
                dc.SelectObject(&runFont);
                selectedFont = piece.font;
            }
            // A piece without a slot keeps the colour of the piece before it.
            if (useColourTable && piece.colourSlot >= 0)
                dc.SetTextColor(GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(piece.colourSlot)}, false));
            // Each character at the document font's width, so the screen
            // shows the lines as the layout measured them.
            std::vector<int> advances;
            advances.reserve(piece.text.size());
            for (const char16_t c : piece.text)
                advances.push_back(CharWidth(doc, c, piece.font, false));
            const POINT at = TurnedTextPoint(box, turns, piece.x, piece.top);
            dc.ExtTextOut(at.x, at.y, 0, nullptr, piece.text, advances.data());
        }
        if (line.underlines.empty())
            continue;
        CPen pen;
        // The underlines of a line share the colour left by its last piece.
        LOGBRUSH brush{BS_SOLID, dc.GetTextColor(), 0};
        pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, kUnderlineWidth, &brush);
        CPen* oldPen = dc.SelectObject(&pen);
        for (const UnderlineSpan& span : line.underlines) {
            dc.MoveTo(TurnedTextPoint(box, turns, span.x1, span.y));
            dc.LineTo(TurnedTextPoint(box, turns, span.x2, span.y));
        }
        // Takes the pen out of the context before its destructor runs.
        dc.SelectObject(oldPen);
    }
    // runFont is destroyed on return, so it must not stay selected.
    dc.SelectObject(previous);
    dc.SetTextColor(startColour);
}

void DrawTextLinesVertical(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable, int32_t xOffset,
                           int32_t yOffset, int, int, int)
{
    // Stacked characters, one below the other, lines side by side.
    const int height = LineHeight(dc);
    const int32_t top = MilliDotsToDots(yOffset);
    int32_t x = MilliDotsToDots(xOffset);
    int32_t y = top;
    for (const text_data_record& run : text.runs) {
        if (useColourTable && run.SetsColour())
            dc.SetTextColor(GetDocColorValue(doc, ColorReference{run.ColourSlot()}, false));
        for (const char16_t c : run.text) {
            dc.TextOut(x, y, CString(1, c));
            y += height;
        }
        if (EndsLine(run)) {
            // A hard line end starts the next column one character height to the right: at height
            // 20 the third line stands 40 right of the first.
            y = top;
            x += height;
        }
    }
}
