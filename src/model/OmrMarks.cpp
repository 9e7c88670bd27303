#include "model/OmrMarks.h"

#include <algorithm>

#include "core/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "platform/gdi/CDC.h"
#include "view/DesignPlacement.h"
#include "view/MilliDotsToDots.h"

namespace {

constexpr int32_t kBubbleCell = 50000;
constexpr int32_t kEmptySequenceLines = 400;
constexpr int kBubbleInset = 4;
constexpr int kBitLimit = 32;

int32_t PitchOf(int32_t rate) { return 300000 / (rate == 0 ? 6 : rate); }

int32_t StepOf(int32_t pitch, int16_t skip) { return skip >= 1 && skip <= 127 ? pitch * (skip + 1) : pitch; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

char16_t At(const CString& text, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(text.size()) ? text[static_cast<size_t>(index)] : u' ';
}

// Which of the two lines the direction reverses, by layout.
bool CharactersReversed(int layout, int direction)
{
    return layout == 0 ? (direction == 1 || direction == 2) : (direction == 2 || direction == 3);
}
bool PositionsReversed(int layout, int direction)
{
    return layout == 0 ? (direction == 2 || direction == 3) : (direction == 1 || direction == 2);
}

}  // namespace

std::vector<OmrBubble> LayoutOmrBubbles(CDravikDoc& doc, const CFormOMR& field, POINT topLeft,
                                        const DesignPlacement* placement)
{
    int32_t width = ResolveValueUnit(doc, field.width);
    int32_t height = ResolveValueUnit(doc, field.height);
    if (placement && placement->active && (placement->rotation == 1 || placement->rotation == 3))
        std::swap(width, height);
    const CString& text = field.sampleText.empty() && !field.runtimeText.empty() ? field.runtimeText
                                                                                : field.sampleText;
    const int32_t p0 = PitchOf(field.charsPerInch);
    const int32_t q0 = PitchOf(field.linesPerInch);
    const int32_t ox = (p0 - kBubbleCell) / 2;
    const int32_t oy = (q0 - kBubbleCell) / 2;
    const int32_t stepX = StepOf(p0, field.columnSkip);
    const int32_t stepY = StepOf(q0, field.rowSkip);
    const CString& sequence = field.sequence;
    const bool two = field.twoCharacters && !field.secondSequence.empty();
    const int n = two ? std::min(static_cast<int>(sequence.size() / 2), static_cast<int>(field.secondSequence.size()))
                      : static_cast<int>(sequence.size());
    const int limit = std::max(n == 0 ? kEmptySequenceLines : n, static_cast<int>(field.minimumCharacters));
    const int columns = (width + stepX - 1000) / stepX;
    const int rows = (height + stepY - 1000) / stepY;
    const bool across = field.layout == 0;
    const int characterLines = std::min(across ? columns : rows, limit);
    const int positions = across ? rows : columns;
    const bool reverseJ = CharactersReversed(field.layout, field.direction);
    const bool reverseK = PositionsReversed(field.layout, field.direction);
    const bool numeric = field.mapping == CFormOMR::MapNumberBits && IsNumericText(text, true);
    const uint32_t number = numeric ? static_cast<uint32_t>(TextToInt(text)) : 0;

    std::vector<OmrBubble> bubbles;
    for (int j = 0; j < characterLines; ++j) {
        const int jj = reverseJ ? characterLines - 1 - j : j;
        char16_t shown[2] = {u' ', u' '};
        char16_t compared = u' ';
        if (!two) {
            shown[0] = jj < n ? sequence[static_cast<size_t>(jj)] : u' ';
            compared = shown[0];
        } else if (!reverseJ) {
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
            const int kk = reverseK ? positions - 1 - k : k;
            bool marked = false;
            const bool inText = kk < static_cast<int>(text.size());
            if (field.mapping == CFormOMR::MapBinaryDigits) {
                marked = inText && IsDigit(text[kk]) && IsDigit(compared) && ((text[kk] - u'0') & (compared - u'0')) != 0;
            } else if (field.mapping == CFormOMR::MapNumberBits) {
                marked = numeric && jj < std::min(n, kBitLimit) && ((number >> jj) & 1u) != 0;
            } else {
                marked = inText && text[kk] == compared;
            }
            const int c = across ? j : k;
            const int r = across ? k : j;
            OmrBubble bubble;
            bubble.column = c;
            bubble.row = r;
            bubble.topLeft = {MilliDotsToDots(topLeft.x * 1000 + c * stepX + ox) + kBubbleInset,
                              MilliDotsToDots(topLeft.y * 1000 + r * stepY + oy) + kBubbleInset};
            bubble.shown[0] = shown[0];
            bubble.shown[1] = shown[1];
            bubble.marked = marked;
            bubbles.push_back(bubble);
        }
    }
    return bubbles;
}

void DrawOmrBubble(CDC& dc, int shape, POINT at, bool marked, bool outline)
{
    if (!marked && !outline)
        return;
    CGdiObject* previous = marked ? dc.SelectStockObject(BLACK_BRUSH) : dc.SelectStockObject(NULL_BRUSH);
    const int32_t l = at.x, t = at.y;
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
    default:
        dc.Ellipse(l, t, l + 40, t + 40);
        break;
    }
    dc.SelectObject(previous);
}
