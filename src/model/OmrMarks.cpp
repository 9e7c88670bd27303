/*
 * Turns an OMR field into a lattice of cells and draws what lies in it. CellsOf derives the
 * pitches, the counts and the reading order from the field, and both the bubble and the label
 * layout start from it, so they agree on which text position a row or column stands for. The
 * layout functions only compute; the drawing functions take their results and restore the colours,
 * modes, pens and brushes they change in the device context. Positions are summed in thousandths
 * of a dot and turned into dots last, so rounding does not build up across the cells.
 */
#include "model/OmrMarks.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/FontMetrics.h"
#include "model/AreaShading.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "model/DesignPlacement.h"
#include "model/DrawCharsTurned.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

constexpr int32_t kBubbleCell = 50000;
constexpr int32_t kEmptySequenceLines = 400;
constexpr int kBubbleInset = 4;
constexpr int kBitLimit = 32;

int32_t OmrMarkPitchOf(int32_t rate) { return Length::kMilliDotsPerInch / (rate == 0 ? 6 : rate); }

// A skip of 1 leaves one empty cell between bubbles and so doubles the pitch; a value outside 1 to
// 127 counts as no skip.
int32_t StepOf(int32_t pitch, int16_t skip) { return skip >= 1 && skip <= 127 ? pitch * (skip + 1) : pitch; }

bool OmrMarkIsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads a blank outside the text, so lines beyond the end of the sequence show nothing instead of
// indexing past it.
char16_t At(const CString& text, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(text.size()) ? text[static_cast<size_t>(index)] : u' ';
}

// Which of the two lines the direction reverses, by layout.
bool CharactersReversed(int layout, int direction)
{
    // Direction 0 reverses neither line and direction 2 reverses both; directions 1 and 3 reverse
    // one each, and the layout decides which.
    return layout == 0 ? (direction == 1 || direction == 2) : (direction == 2 || direction == 3);
}
bool PositionsReversed(int layout, int direction)
{
    return layout == 0 ? (direction == 2 || direction == 3) : (direction == 1 || direction == 2);
}

bool QuarterTurned(const DesignPlacement* placement)
{
    return placement && placement->active && (placement->rotation == 1 || placement->rotation == 3);
}

// The cell grid of one instance: pitches, steps, and how many character
// lines and positions it holds.
struct OmrCells {
    CString text;              // the sample text, else the runtime text
    int32_t p0 = 0, q0 = 0;    // cell pitches
    int32_t stepX = 0, stepY = 0;
    int n = 0;                 // characters of the sequence (pairs in two-character mode)
    bool two = false;
    int columns = 0, rows = 0;
    bool across = false;       // characters across the columns
    int characterLines = 0;
    int positions = 0;
    bool reverseJ = false, reverseK = false;
};

OmrCells CellsOf(CDravikDoc& doc, const CFormOMR& field, const DesignPlacement* placement, int layout, int direction)
{
    OmrCells cells;
    int32_t width = ResolveValueUnit(doc, field.width);
    int32_t height = ResolveValueUnit(doc, field.height);
    // The field keeps its unturned size, so a quarter turn swaps the sides before columns and rows
    // are counted.
    if (QuarterTurned(placement))
        std::swap(width, height);
    cells.text = field.sampleText.empty() && !field.runtimeText.empty() ? field.runtimeText : field.sampleText;
    cells.p0 = OmrMarkPitchOf(field.charsPerInch);
    cells.q0 = OmrMarkPitchOf(field.linesPerInch);
    cells.stepX = StepOf(cells.p0, field.columnSkip);
    cells.stepY = StepOf(cells.q0, field.rowSkip);
    cells.two = field.twoCharacters && !field.secondSequence.empty();
    // Two characters of the first sequence go with one of the second, and the shorter supply
    // decides: 7 and 5 characters give min(3, 5) = 3 pairs.
    cells.n = cells.two ? std::min(static_cast<int>(field.sequence.size() / 2), static_cast<int>(field.secondSequence.size()))
                        : static_cast<int>(field.sequence.size());
    // An empty sequence still gets lines, as many as fit up to 400, and the field's minimum can
    // add blank lines beyond the end of the sequence.
    const int limit = std::max(cells.n == 0 ? kEmptySequenceLines : cells.n, static_cast<int>(field.minimumCharacters));
    // Rounds up, but a last partial cell counts only from one whole dot: with a step of 50000, a
    // width of 100500 gives 2 columns and 101000 gives 3.
    cells.columns = (width + cells.stepX - 1000) / cells.stepX;
    cells.rows = (height + cells.stepY - 1000) / cells.stepY;
    cells.across = layout == 0;
    cells.characterLines = std::max(0, std::min(cells.across ? cells.columns : cells.rows, limit));
    cells.positions = std::max(0, cells.across ? cells.rows : cells.columns);
    cells.reverseJ = CharactersReversed(layout, direction);
    cells.reverseK = PositionsReversed(layout, direction);
    return cells;
}

}  // namespace

std::vector<OmrBubble> LayoutOmrBubbles(CDravikDoc& doc, const CFormOMR& field, POINT topLeft,
                                        const DesignPlacement* placement)
{
    return LayoutOmrBubbles(doc, field, topLeft, placement, field.layout, field.direction);
}

std::vector<OmrBubble> LayoutOmrBubbles(CDravikDoc& doc, const CFormOMR& field, POINT topLeft,
                                        const DesignPlacement* placement, int layout, int direction)
{
    const OmrCells cells = CellsOf(doc, field, placement, layout, direction);
    const CString& text = cells.text;
    const CString& sequence = field.sequence;
    const int n = cells.n;
    const int characterLines = cells.characterLines;
    const int positions = cells.positions;
    // Centres the 50-dot bubble cell in the plain pitch, not in the step, so skipped cells leave
    // their gap after the bubble. A pitch of 60000 gives an offset of 5000.
    const int32_t ox = (cells.p0 - kBubbleCell) / 2;
    const int32_t oy = (cells.q0 - kBubbleCell) / 2;
    const bool numeric = field.mapping == CFormOMR::MapNumberBits && IsNumericText(text, true);
    const uint32_t number = numeric ? static_cast<uint32_t>(TextToInt(text)) : 0;

    std::vector<OmrBubble> bubbles;
    for (int j = 0; j < characterLines; ++j) {
        const int jj = cells.reverseJ ? characterLines - 1 - j : j;
        char16_t shown[2] = {u' ', u' '};
        char16_t compared = u' ';
        if (!cells.two) {
            shown[0] = jj < n ? sequence[static_cast<size_t>(jj)] : u' ';
            compared = shown[0];
        } else if (!cells.reverseJ) {
            shown[0] = At(sequence, 2 * j);
            shown[1] = At(sequence, 2 * j + 1);
            compared = j < n ? field.secondSequence[static_cast<size_t>(j)] : u' ';
        } else {
            const int e = 2 * characterLines - 2 * j;
            shown[0] = e - 1 > static_cast<int>(sequence.size()) ? u' ' : At(sequence, e - 2);
            shown[1] = e > static_cast<int>(sequence.size()) ? u' ' : At(sequence, e - 1);
            // The pair shown at line j is the one of count - 1 - j.
            compared = jj < n ? field.secondSequence[static_cast<size_t>(jj)] : u' ';
        }
        for (int k = 0; k < positions; ++k) {
            const int kk = cells.reverseK ? positions - 1 - k : k;
            bool marked = false;
            const bool inText = kk < static_cast<int>(text.size());
            if (field.mapping == CFormOMR::MapBinaryDigits) {
                // The line's digit and the text's digit are compared bit by bit, so with the
                // sequence 8421 a 6 in the text marks the lines of 4 and 2.
                marked = inText && OmrMarkIsDigit(text[kk]) && OmrMarkIsDigit(compared) && ((text[kk] - u'0') & (compared - u'0')) != 0;
            } else if (field.mapping == CFormOMR::MapNumberBits) {
                marked = numeric && jj < std::min(n, kBitLimit) && ((number >> jj) & 1u) != 0;
            } else {
                // In two-character mode this compares with the second sequence, while the bubble
                // shows the pair from the first.
                marked = inText && text[kk] == compared;
            }
            const int c = cells.across ? j : k;
            const int r = cells.across ? k : j;
            OmrBubble bubble;
            bubble.column = c;
            bubble.row = r;
            bubble.topLeft = {
                MilliDotsToDots(Length::FromDots(topLeft.x).MilliDots() + c * cells.stepX + ox) + kBubbleInset,
                MilliDotsToDots(Length::FromDots(topLeft.y).MilliDots() + r * cells.stepY + oy) + kBubbleInset};
            bubble.shown[0] = shown[0];
            bubble.shown[1] = shown[1];
            bubble.marked = marked;
            bubbles.push_back(bubble);
        }
    }
    return bubbles;
}

std::vector<OmrLabel> LayoutOmrLabels(CDravikDoc& doc, const CFormOMR& field, const DesignPlacement* placement,
                                      int layout, int direction)
{
    std::vector<OmrLabel> labels;
    if (!field.firstSide || field.mapping == CFormOMR::MapNumberBits)
        return labels;
    const OmrCells cells = CellsOf(doc, field, placement, layout, direction);
    const CString& text = cells.text;
    const int length = static_cast<int>(text.size());
    if (text.empty() || cells.characterLines <= 0)
        return labels;
    if (!cells.across) {
        // Above the columns of the first row: the position each column reads.
        for (int c = 0; c < cells.positions; ++c) {
            // The label keeps the reading position, not the drawn column. OmrLabelPosition counts
            // it from the right edge in directions 1 and 2, just where the positions run
            // backwards, so label and bubbles meet again.
            const int k = cells.reverseK ? cells.positions - 1 - c : c;
            if (k < length && k < cells.columns && text[static_cast<size_t>(k)] != u' ')
                labels.push_back({text[static_cast<size_t>(k)], k, true, cells.stepX, cells.q0});
        }
        return labels;
    }
    // Beside the rows, one after each column and on past the last one.
    for (int i = 0; i < length && i < cells.rows; ++i)
        labels.push_back({text[static_cast<size_t>(i)], i, false, cells.p0, cells.stepY});
    return labels;
}

POINT OmrLabelPosition(const CFormOMR& field, const OmrLabel& label, int direction, POINT l, POINT r, int w, int h)
{
    const auto dots = [](int64_t v) { return MilliDotsToDots(static_cast<int32_t>(v)); };
    const int64_t i = label.index;
    const int32_t cp = label.pitchAcross;
    const int32_t rp = label.pitchDown;
    if (!label.atColumn) {
        // Half of what the cell leaves after two text heights. With a 50-dot pitch both ways, h =
        // 20 and direction 0, half is 5, and row 2 is written 100 + 5 + 10 = 115 dots below the
        // top and 50 dots left of the edge.
        const int half = (dots(field.CellPitchDown()) - 2 * h) / 2;
        switch (direction & 3) {
        case 0: return {l.x - dots(cp), l.y + dots(i * rp) + half + 10};
        case 1: return {r.x + dots(cp) + 10, l.y + dots(i * rp) + h - half};
        case 2: return {l.x - dots(cp), r.y - half - dots(i * rp) - 10};
        default: return {l.x - dots(cp) - 10, r.y + half - h - dots(i * rp)};
        }
    }
    const int half = (dots(field.CellPitchAcross()) - 2 * w) / 2;
    switch (direction & 3) {
    case 1: return {r.x - dots((i + 1) * cp) + half + w + 10, l.y - dots(rp)};
    case 2: return {r.x - half - dots(i * cp) - 10, r.y + dots(rp)};
    default: return {l.x + dots(i * cp) + half + w - 10, l.y - dots(rp)};
    }
}

void DrawOmrLabel(CDC& dc, CDravikDoc& doc, const CFormOMR& field, const OmrLabel& label, int16_t textFont,
                  int direction, POINT topLeft, POINT bottomRight)
{
    // The text font only supplies the measurements here; the character is drawn in whatever font
    // the device context holds, so the caller has to select the matching one.
    const int w = CharWidth(doc, label.character, textFont, false);
    const int h = Char_heights(doc, textFont).height;
    const POINT at = OmrLabelPosition(field, label, direction, topLeft, bottomRight, w, h);
    const COLORREF colour = dc.SetTextColor(RGB(0, 0, 0));
    const int bkMode = dc.SetBkMode(doc.FillBkMode);
    const int rop = dc.SetROP2(doc.FillRop);
    dc.TextOut(at.x, at.y, &label.character, 1);
    dc.SetROP2(rop);
    dc.SetBkMode(bkMode);
    dc.SetTextColor(colour);
}

std::vector<RECT> OmrBandRectangles(const CFormOMR& field, POINT l, POINT r, SIZE pixel,
                                    const DesignPlacement* placement)
{
    const int e = field.bandInterval;
    if (e <= 0)
        return {RECT{l.x, l.y, r.x + pixel.cx, r.y + pixel.cy}};
    // Without a band at the start, the first e cells stay clear. For 10 rows and an interval of 2,
    // g = 2 and n = 8, so bands 1, 4 and 7 shade rows 2, 5 and 8 counted from 0; with a band at
    // the start they are rows 0, 3, 6 and 9.
    const int s = field.firstBandAtStart ? 1 : 0;
    const int g = (1 - s) * e;
    bool columns = field.bandColumns != 0;
    // The flag speaks of the unturned field, so on a quarter turn its columns lie along the page's
    // rows.
    if (QuarterTurned(placement))
        columns = !columns;
    const int64_t p = columns ? field.CellPitchAcross() : field.CellPitchDown();
    const int32_t from = columns ? l.x : l.y;
    const int32_t to = columns ? r.x : r.y;
    const int64_t n = (Length::FromDots(int64_t{to} - from).WideMilliDots() + p / 2) / p - g;
    int64_t a = Length::FromDots(from).WideMilliDots() + g * p;
    const auto dots = [](int64_t v) { return MilliDotsToDots(static_cast<int32_t>(v)); };
    std::vector<RECT> bands;
    // The second condition holds only for the first band of a field that starts with one, so that
    // band is drawn even when the rectangle is too short to round to a single cell.
    for (int64_t band = 1; band <= n || band == s; band += e + 1) {
        // GDI leaves out the right and bottom edge of a rectangle, and a null pen draws no border
        // over them; the extra pixel closes that gap.
        if (columns)
            bands.push_back({dots(a), l.y, dots(a + p) + pixel.cx, r.y + pixel.cy});
        else
            bands.push_back({l.x, dots(a), r.x + pixel.cx, dots(a + p) + pixel.cy});
        a += p * (e + 1);
    }
    return bands;
}

namespace {

// The bands in the brush `select` puts in place, with no pen; nothing
// without the stock null pen or a brush.
template <typename SelectBrush>
void FillBands(CDC& dc, CDravikDoc& doc, const CFormOMR& field, POINT l, POINT r, const DesignPlacement* placement,
               SelectBrush&& select)
{
    CGdiObject* pen = dc.SelectStockObject(NULL_PEN);
    if (!pen)
        return;
    const int bkMode = dc.SetBkMode(doc.FillBkMode);
    const int rop = dc.SetROP2(doc.FillRop);
    // Declared outside the condition so that it outlives its selection: the previous brush is
    // selected again before this one is destroyed, as GDI requires. If `select` returns null, no
    // band is drawn but the pen and modes are still restored.
    CBrush brush;
    if (CBrush* before = select(brush)) {
        SIZE pixel{1, 1};
        dc.DPtoLP(&pixel);
        // The mapping mode may flip an axis and make the converted pixel negative, which would
        // shrink the bands instead of widening them.
        pixel.cx = std::abs(pixel.cx);
        pixel.cy = std::abs(pixel.cy);
        for (const RECT& band : OmrBandRectangles(field, l, r, pixel, placement))
            dc.Rectangle(band.left, band.top, band.right, band.bottom);
        dc.SelectObject(before);
    }
    dc.SetROP2(rop);
    dc.SetBkMode(bkMode);
    dc.SelectObject(pen);
}

}  // namespace

void FillOmrColourBands(CDC& dc, CDravikDoc& doc, const CFormOMR& field, POINT l, POINT r,
                        const DesignPlacement* placement)
{
    FillBands(dc, doc, field, l, r, placement, [&](CBrush& brush) -> CBrush* {
        if (!brush.CreateSolidBrush(GetDocColorValue(doc, field.bandColour, false)))
            return nullptr;
        return dc.SelectObject(&brush);
    });
}

void FillOmrPatternBands(CDC& dc, CDravikDoc& doc, const CFormOMR& field, POINT l, POINT r,
                         const DesignPlacement* placement)
{
    // The pattern takes its foreground from the text colour, so this has to stay set until the
    // last band is filled.
    const COLORREF colour = dc.SetTextColor(GetDocColorValue(doc, field.borderColour, false));
    FillBands(dc, doc, field, l, r, placement, [&](CBrush& brush) {
        return SelectPatternBrush(dc, brush, field.pattern, field.shadePercent);
    });
    dc.SetTextColor(colour);
}

namespace {

// The box inside a bubble in which its characters are centred.
struct BubbleTextBox {
    int x, y, width, height;
};
// Indexed by the shape number, so the rows must keep the order of the shape constants, with the
// square last. Offsets and sizes are dots from the bubble's top left.
constexpr BubbleTextBox kTextBoxes[] = {
    {0, 0, 40, 40},   // circle
    {0, 12, 40, 24},  // horizontal oval
    {8, 0, 24, 40},   // vertical oval
    {0, 8, 40, 24},   // horizontal rounded box
    {8, 0, 24, 40},   // vertical rounded box
    {0, 8, 40, 24},   // horizontal rectangle
    {8, 0, 24, 40},   // vertical rectangle
    {4, 4, 32, 32},   // square
};

void DrawBubbleShape(CDC& dc, int shape, int32_t l, int32_t t)
{
    switch (shape) {
    case CFormOMR::ShapeHorizontalOval:
        dc.RoundRect(l, t + 8, l + 40, t + 32, 25, 25);
        break;
    case CFormOMR::ShapeVerticalOval:
        dc.RoundRect(l + 8, t, l + 32, t + 40, 25, 25);
        break;
    case CFormOMR::ShapeHorizontalRoundedBox:
        dc.RoundRect(l, t + 8, l + 40, t + 32, 10, 10);
        break;
    case CFormOMR::ShapeVerticalRoundedBox:
        dc.RoundRect(l + 8, t, l + 32, t + 40, 10, 10);
        break;
    case CFormOMR::ShapeHorizontalRectangle:
        dc.Rectangle(l + 2, t + 8, l + 42, t + 32);
        break;
    case CFormOMR::ShapeVerticalRectangle:
        dc.Rectangle(l + 8, t + 2, l + 32, t + 42);
        break;
    case CFormOMR::ShapeSquare:
        dc.Rectangle(l, t, l + 38, t + 38);
        break;
    // An unknown shape is drawn as a circle, matching OmrBubbleTextStart, which falls back to the
    // first text box.
    default:
        dc.Ellipse(l, t, l + 40, t + 40);
        break;
    }
}

}  // namespace

POINT OmrBubbleTextStart(int shape, int direction, POINT at, int e, int h)
{
    const BubbleTextBox& box = kTextBoxes[shape >= 0 && shape <= CFormOMR::ShapeSquare ? shape : 0];
    const int32_t l = at.x + box.x;
    const int32_t t = at.y + box.y;
    // The start moves to another corner of the text as it turns, and sideways text swaps width and
    // height. For a circle at (100, 100) with e = 16 and h = 20, direction 0 starts at (112, 110),
    // direction 1 at (130, 112) and direction 2 at (128, 130).
    switch (direction & 3) {
    case 0: return {l + (box.width - e) / 2, t + (box.height - h) / 2};
    case 1: return {l + h + (box.width - h) / 2, t + (box.height - e) / 2};
    case 2: return {l + e + (box.width - e) / 2, t + h + (box.height - h) / 2};
    default: return {l + (box.width - h) / 2, t + e + (box.height - e) / 2};
    }
}

void DrawOmrBubble(CDC& dc, CDravikDoc& doc, const CFont* letterFont, int16_t textFont, int direction, int shape,
                   const char16_t (&chars)[2], POINT at, bool marked, bool outline)
{
    if (marked) {
        CGdiObject* previous = dc.SelectStockObject(BLACK_BRUSH);
        DrawBubbleShape(dc, shape, at.x, at.y);
        dc.SelectObject(previous);
        return;
    }
    if (outline) {
        // A hollow brush keeps what is already painted inside the bubble, such as a shading band.
        CGdiObject* previous = dc.SelectStockObject(NULL_BRUSH);
        DrawBubbleShape(dc, shape, at.x, at.y);
        dc.SelectObject(previous);
    }
    // Dropping the blank second character lets a single one be centred by its own width.
    const std::u16string_view shown(chars, chars[1] == u' ' ? 1 : 2);
    const int h = Char_heights(doc, textFont).height;
    const int f = CharWidth(doc, chars[0], textFont, false);
    const int e = shown.size() == 1 ? f : String_width(doc, shown, textFont, false, false);
    const POINT start = OmrBubbleTextStart(shape, direction, at, e, h);
    DrawCharsTurned(dc, shown, start.x, start.y - 2, f, f, letterFont, direction);
}
