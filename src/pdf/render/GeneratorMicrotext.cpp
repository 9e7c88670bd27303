/*
 * Draws tiny text along a line as strokes from a built-in glyph table instead of with a PDF font.
 * The text is reduced to single bytes, repeated by count or until the line is full, and then drawn
 * glyph by glyph, each one a fixed cell further along. Lines with equal x run upward from their
 * lower end; others run to the right from their left end. Colour and line width go through the
 * state shared with the other stroke code.
 */
#include <algorithm>

#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfColourValues.h"
#include "pdf/render/StrokeFonts.h"
#include "units/Length.h"

namespace {

// Half a dot, so cell sizes and glyph coordinates count two units to the dot.
constexpr double kPointsPerStrokeUnit = 0.12;
constexpr double kStrokeWidthPoints = 0.06;  // a quarter dot
// Same scale as the keys in SetLineWidthDots, so a later change to a whole-dot width is noticed.
constexpr int32_t kStrokeWidthKey = 18;      // a quarter dot x 72
constexpr size_t kMicrotextMaxChars = 1023;

// The 8-bit text: the low byte of each character; control characters and
// anything outside the fonts draw as a space.
std::string MicrotextBytes(const CString& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text) {
        // Just the low byte decides: U+0141 becomes 0x41 and draws as "A". One byte comes out per
        // UTF-16 unit.
        const auto low = static_cast<uint8_t>(c & 0xFF);
        bytes.push_back(static_cast<char>(low < 32 || low > 126 ? ' ' : low));
    }
    return bytes;
}

}  // namespace

std::string MicrotextRepetition(std::string_view text, uint16_t repeatCount, int32_t lengthDots, int cell)
{
    std::string out;
    // Needed for more than speed: in the filling loop an empty text would add neither units nor
    // characters, and the loop would not end.
    if (text.empty())
        return out;
    const auto room = [&out] { return out.size() < kMicrotextMaxChars; };
    if ((repeatCount & CPDFGenerator::kMicrotextFillLine) == 0) {
        // The last copy is cut at the limit: a text of 400 characters repeated three times gives
        // 400, 400 and 223.
        for (int copy = 0; copy < repeatCount && room(); ++copy)
            out.append(text.substr(0, kMicrotextMaxChars - out.size()));
        return out;
    }
    // Lengths in units: a dot is two.
    const int64_t limit = int64_t{lengthDots} * 2;
    const int64_t copyUnits = static_cast<int64_t>(text.size()) * cell;
    int64_t used = 0;
    while (used + copyUnits <= limit && room()) {
        out.append(text.substr(0, kMicrotextMaxChars - out.size()));
        used += copyUnits;
    }
    for (size_t i = 0; i < text.size() && used + cell <= limit && room(); ++i) {
        out.push_back(text[i]);
        used += cell;
    }
    return out;
}

// Walks records of three bytes, an operation and a target point, from the glyph's offset. Returns
// 1 once the record flagged as last is done, and 0 on an unknown operation or when the table ends
// first.
int CPDFGenerator::DrawStrokeFontGlyph(const uint8_t* table, bool turned, int32_t x, int32_t y, int32_t dx,
                                       int32_t dy, int cell, uint16_t offset, size_t tableSize)
{
    const double originX = Length::FromDots(x).Points() + dx * kPointsPerStrokeUnit;
    const double originY = Length::FromDots(y).Points() + dy * kPointsPerStrokeUnit;
    double atX = originX, atY = originY;
    for (size_t at = offset; at + 3 <= tableSize; at += 3) {
        const uint8_t op = table[at];
        const int u = table[at + 1], v = table[at + 2];
        // The table's v counts upward while page y counts downward, hence cell - v. With cell 10,
        // the point (2, 3) lands at (2, 7) upright and at (7, 8) turned.
        const int px = turned ? cell - v : u;
        const int py = turned ? cell - u : cell - v;
        const double toX = originX + px * kPointsPerStrokeUnit;
        const double toY = originY + py * kPointsPerStrokeUnit;
        switch (op & 0x0F) {
        case 0:
        case 1:
            break;
        case kStrokeLine:
            pdf_.DPLDrawLine(atX, atY, toX, toY);
            break;
        case kStrokeDoubleLine:
            pdf_.DPLDrawLine(atX, atY, toX, toY);
            // The second stroke lies one stroke width beside the first: to the right of a vertical
            // stroke, below any other.
            if (atX == toX)
                pdf_.DPLDrawLine(atX + kStrokeWidthPoints, atY, toX + kStrokeWidthPoints, toY);
            else
                pdf_.DPLDrawLine(atX, atY + kStrokeWidthPoints, toX, toY + kStrokeWidthPoints);
            break;
        default:
            return 0;
        }
        // The pen moves after operations 0 and 1 too, which is how a glyph starts a new stroke
        // elsewhere.
        atX = toX;
        atY = toY;
        if (op & kStrokeLast)
            return 1;
    }
    return 0;
}

// Returns 0 for a font without strokes, 1 for suppressed white or empty text, and otherwise the
// result of the last glyph.
int CPDFGenerator::DrawMicrotextLine(DotPoint start, DotPoint end, int font, uint16_t repeatCount, int slot,
                                     const CString& mergedText)
{
    const StrokeFont* strokes = MicrotextStrokeFont(font);
    if (strokes == nullptr)
        return 0;
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    int32_t tint = 0, attribute = 0;
    GetDocColorSlotValue(*doc_, slot, tint, attribute);
    if (separationSuppress && (tint > 0 || attribute > 0) && IsWhiteColorValue(value, cmyk))
        return 1;
    SetStrokeColor(value, cmyk, tint, attribute);
    // SetLineWidthDots takes whole dots, so the quarter dot is set here together with its key.
    if (state.lineWidthKey != kStrokeWidthKey) {
        pdf_.DPLSetLineWidth(kStrokeWidthPoints);
        state.lineWidthKey = kStrokeWidthKey;
    }

    const bool vertical = start.x == end.x;
    const int32_t x = std::min(start.x, end.x);
    const int32_t y = vertical ? std::max(start.y, end.y) : start.y;
    const auto length = static_cast<int32_t>(PointDistanceAsDouble(start.x, start.y, end.x, end.y));
    const std::string text = MicrotextRepetition(MicrotextBytes(mergedText), repeatCount, length, strokes->cell);

    // An update that is already open is left for whoever opened it to close.
    const bool opened = !pageUpdateOpen;
    if (opened) {
        pdf_.DPLBeginPageUpdate();
        pageUpdateOpen = true;
    }
    int result = 1;
    int32_t dx = 0, dy = 0;
    for (const char c : text) {
        result = DrawStrokeFontGlyph(strokes->table.data(), vertical, x, y, dx, dy, strokes->cell,
                                     StrokeGlyphOffset(*strokes, static_cast<uint8_t>(c)), strokes->table.size());
        if (vertical)
            dy -= strokes->cell;  // the text runs upward
        else
            dx += strokes->cell;
    }
    if (opened) {
        pdf_.DPLEndPageUpdate();
        pageUpdateOpen = false;
    }
    return result;
}
