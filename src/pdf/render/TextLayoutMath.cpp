/*
 * Holds the arithmetic that places text: how missing width is shared among spaces, how far data
 * shrinks to fit, and where a position goes under quarter turns. The functions keep no state;
 * callers carry it in the JustifySplit and TextPoint they pass by reference. Rotations are reduced
 * to their low two bits throughout, so 5 acts as 1 and -1 as 3.
 */
#include "pdf/render/TextLayoutMath.h"

#include "model/CFormText.h"
#include "units/Length.h"

JustifySplit SplitJustification(int32_t differenceDots, int32_t spaces)
{
    if (spaces <= 0)
        return {};
    return {differenceDots / spaces, differenceDots % spaces};
}

int32_t JustifiedSpaceAdvance(bool applies, int32_t spaceWidthDots, JustifySplit& split)
{
    if (!applies)
        return 0;
    // The split is used up as the line proceeds, so the same one must be passed for all its
    // spaces. A difference of 7 over 3 spaces is 2 with 1 left: spaces 10 wide advance 13, 12 and
    // 12. For -7 they advance 7, 8 and 8.
    int32_t advance = spaceWidthDots + split.quotient;
    if (split.remainder > 0) {
        ++advance;
        --split.remainder;
    } else if (split.remainder < 0) {
        --advance;
        ++split.remainder;
    }
    return advance;
}

int32_t FitToBoxPercent(int32_t boxDots, int32_t dataDots)
{
    if (dataDots <= boxDots || dataDots <= 0)
        return 100;
    // Half the divisor is added to round to the nearest percent: 401 dots in a box of 300 give
    // (28800 + 200) / 401 = 72. The margin counts only once the data is too wide, so 300 dots stay
    // at 100 percent while 301 drop to 96.
    return ((boxDots - 12) * 100 + dataDots / 2) / dataDots;
}

int32_t FitBoxAlignmentOffset(const CFormText& text, int32_t alignment, int32_t widthDots, int32_t fitWidthDots)
{
    if (text.columnWidthOn == 0 || fitWidthDots == 0 || widthDots <= 0)
        return 0;
    if (alignment == 1)
        return Length::FromDots(fitWidthDots - widthDots).MilliDots();
    // The halving is done in whole dots before the conversion, so a difference of 51 gives 25
    // dots.
    if (alignment == 2)
        return Length::FromDots((fitWidthDots - widthDots) / 2).MilliDots();
    return 0;
}

// The signs are the reverse of AdvanceTextPosition's: adding this offset to a position steps back
// along the line by the length.
TextPoint RotateOffset(int32_t length, int rotation)
{
    switch (rotation & 3) {
    case 1: return {0, -length};
    case 2: return {length, 0};
    case 3: return {0, length};
    default: return {-length, 0};
    }
}

void AdvanceTextPosition(TextPoint& position, bool reversed, int32_t advance, int rotation)
{
    if (reversed)
        advance = -advance;
    switch (rotation & 3) {
    case 1: position.y += advance; break;
    case 2: position.x -= advance; break;
    case 3: position.y -= advance; break;
    default: position.x += advance; break;
    }
}

void MoveTextPosition(TextPoint& position, int32_t amount, int rotation)
{
    switch (rotation & 3) {
    case 1: position.x -= amount; break;
    case 2: position.y -= amount; break;
    case 3: position.x += amount; break;
    default: position.y += amount; break;
    }
}

bool AdvanceToNextLine(TextPoint& position, uint32_t events, int32_t advance, int rotation)
{
    if ((events & 0x2) == 0)
        return false;
    switch (rotation & 3) {
    case 1: position.x -= advance; break;
    case 2: position.y -= advance; break;
    case 3: position.x += advance; break;
    default: position.y += advance; break;
    }
    return true;
}

void AdvanceToNextColumn(TextPoint& position, int32_t advance, int rotation)
{
    switch (rotation & 3) {
    case 1: position.y += advance; break;
    case 2: position.x -= advance; break;
    case 3: position.y -= advance; break;
    default: position.x += advance; break;
    }
}

TextPoint PlaceRotatedTextStart(TextPoint start, int32_t totalHeight, int32_t lineHeight, int32_t direction,
                                int rotation)
{
    if (direction == 0)
        return start;
    // Characters run down the column and columns follow one another, both
    // turned: a half turn starts at the far corner, a quarter turn at the
    // right (characters run left) or the bottom (columns run up).
    const int64_t across = Length::FromDots(totalHeight).WideMilliDots();
    const int64_t down = Length::FromDots(lineHeight).WideMilliDots();
    switch (rotation & 3) {
    case 1: start.x = static_cast<int32_t>(start.x + down); break;
    case 2:
        start.x = static_cast<int32_t>(start.x + across);
        start.y = static_cast<int32_t>(start.y + down);
        break;
    case 3: start.y = static_cast<int32_t>(start.y + across); break;
    default: break;
    }
    return start;
}

MappedAlignment MapAlignmentForRotation(int32_t alignment, int32_t direction, int rotation)
{
    MappedAlignment mapped{alignment, direction};
    // The second test is an else branch, since two separate tests would turn a into b and straight
    // back into a.
    const auto swap = [&mapped](int32_t a, int32_t b) {
        if (mapped.alignment == a)
            mapped.alignment = b;
        else if (mapped.alignment == b)
            mapped.alignment = a;
    };
    switch (rotation & 3) {
    case 2:
        swap(0, 1);
        swap(3, 4);
        break;
    case 1:
    case 3: {
        const bool one = (rotation & 3) == 1;
        // Two quarter turns agree with one half turn: at rotation 1 a horizontal 0 becomes a
        // stacked 4, and a stacked 4 becomes a horizontal 1, the same 0 to 1 as in case 2. The
        // tests read the original alignment, and values not named here, such as 2, pass unchanged.
        if (direction != 0) {
            mapped.direction = 0;
            if (alignment == 3)
                mapped.alignment = one ? 0 : 1;
            else if (alignment == 4)
                mapped.alignment = one ? 1 : 0;
        } else {
            mapped.direction = 1;
            if (alignment == 0)
                mapped.alignment = one ? 4 : 3;
            else if (alignment == 1)
                mapped.alignment = one ? 3 : 4;
        }
        break;
    }
    default: break;
    }
    return mapped;
}

bool ColorDiffers(uint32_t a, uint32_t b) { return ((a ^ b) & 0xFFFFFF) != 0; }

uint32_t GetFirstRunStyleFlags(const CFormText& text)
{
    if (text.runs.GetSize() == 0)
        return 0;
    const text_data_record& run = text.runs[0];
    uint32_t flags = 0;
    if (run.SetsFont())
        flags |= 0x1;
    if (run.SetsColour())
        flags |= 0x80;
    if ((run.flags & text_data_record::kUnderlined) != 0)
        flags |= 0x20;
    return flags;
}
