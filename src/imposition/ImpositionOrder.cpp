/*
 * Turns the method, direction and corner of an imposition into preview cells, a grid walk and a
 * description id, and checks the text of the stack size edit. The preview orders are looked up in
 * tables rather than computed, so a change to the numbering rule means rewriting their rows.
 * Nothing is kept between calls; CommitStackSizeText alone changes a value of its caller.
 */
#include "imposition/ImpositionOrder.h"

#include <string>

#include "platform/text/Utf.h"

namespace {

// Per method (Page, Line, Stack of two), direction (Row, Column) and
// corner, the cells' record numbers in id order.
constexpr OrderPreviewCells kImpositionOrderRows[3][2][4] = {
    {   // Page
        {{1, 2, 7, 8, 3, 4, 9, 10, 5, 6, 11, 12},
         {2, 1, 8, 7, 4, 3, 10, 9, 6, 5, 12, 11},
         {12, 11, 6, 5, 10, 9, 4, 3, 8, 7, 2, 1},
         {11, 12, 5, 6, 9, 10, 3, 4, 7, 8, 1, 2}},
        {{1, 4, 7, 10, 2, 5, 8, 11, 3, 6, 9, 12},
         {10, 7, 4, 1, 11, 8, 5, 2, 12, 9, 6, 3},
         {12, 9, 6, 3, 11, 8, 5, 2, 10, 7, 4, 1},
         {3, 6, 9, 12, 2, 5, 8, 11, 1, 4, 7, 10}},
    },
    {   // Line
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11},
         {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
         {11, 12, 9, 10, 7, 8, 5, 6, 3, 4, 1, 2}},
        {{1, 7, 4, 10, 2, 8, 5, 11, 3, 9, 6, 12},
         {10, 4, 7, 1, 11, 5, 8, 2, 12, 6, 9, 3},
         {12, 6, 9, 3, 11, 5, 8, 2, 10, 4, 7, 1},
         {3, 9, 6, 12, 2, 8, 5, 11, 1, 7, 4, 10}},
    },
    {   // Stack
        {{1, 3, 2, 4, 5, 7, 6, 8, 9, 11, 10, 12},
         {3, 1, 4, 2, 7, 5, 8, 6, 11, 9, 12, 10},
         {12, 10, 11, 9, 8, 6, 7, 5, 4, 2, 3, 1},
         {10, 12, 9, 11, 6, 8, 5, 7, 2, 4, 1, 3}},
        {{1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12},
         {8, 2, 7, 1, 10, 4, 9, 3, 12, 6, 11, 5},
         {12, 6, 11, 5, 10, 4, 9, 3, 8, 2, 7, 1},
         {5, 11, 6, 12, 3, 9, 4, 10, 1, 7, 2, 8}},
    },
};

// Stack with the back of the sheet as the second block, for a stack of one
// and of more, by direction and corner.
constexpr OrderPreviewCells kImpositionBackOrderRows[2][2][4] = {
    {   // a stack of one
        {{1, 2, 2, 1, 3, 4, 4, 3, 5, 6, 6, 5},
         {2, 1, 1, 2, 4, 3, 3, 4, 6, 5, 5, 6},
         {12, 11, 11, 12, 10, 9, 9, 10, 8, 7, 7, 8},
         {11, 12, 12, 11, 9, 10, 10, 9, 7, 8, 8, 7}},
        {{1, 4, 4, 1, 2, 5, 5, 2, 3, 6, 6, 3},
         {10, 7, 7, 10, 11, 8, 8, 11, 12, 9, 9, 12},
         {12, 9, 9, 12, 11, 8, 8, 11, 10, 7, 7, 10},
         {3, 6, 6, 3, 2, 5, 5, 2, 1, 4, 4, 1}},
    },
    {   // a stack of more
        {{1, 3, 3, 1, 5, 7, 7, 5, 9, 11, 11, 9},
         {3, 1, 1, 3, 7, 5, 5, 7, 11, 9, 9, 11},
         {12, 10, 10, 12, 8, 6, 6, 8, 4, 2, 2, 4},
         {10, 12, 12, 10, 6, 8, 8, 6, 2, 4, 4, 2}},
        {{1, 7, 7, 1, 3, 9, 9, 3, 5, 11, 11, 5},
         {8, 2, 2, 8, 10, 4, 4, 10, 12, 6, 6, 12},
         {12, 6, 6, 12, 10, 4, 4, 10, 8, 2, 2, 8},
         {5, 11, 11, 5, 3, 9, 9, 3, 1, 7, 7, 1}},
    },
};

// Indexed by method, so the entries must follow the order of the ImpositionMethod values.
constexpr uint32_t kImpositionMethodTexts[] = {28006, 28007, 28008};

}  // namespace

OrderPreviewCells ImpositionOrderPreview(int method, int direction, int corner, int stackSize)
{
    // With one sheet to a stack the numbers run as in Page: a row order from the top left starts 1
    // 2 | 7 8 across the two blocks, where a larger stack starts 1 3 | 2 4.
    if (method == kMethodStack && stackSize <= 1)
        method = kMethodPage;
    if (method < kMethodPage || method > kMethodStack)
        method = kMethodPage;
    // kDirectionCustom has no rows of its own and reads the Row ones, and an unknown corner reads
    // as top left, which keeps the indexes inside the table.
    const int d = direction == kDirectionColumn ? 1 : 0;
    const int c = corner >= kCornerTopLeft && corner <= kCornerBottomLeft ? corner : kCornerTopLeft;
    return kImpositionOrderRows[method][d][c];
}

OrderPreviewCells ImpositionOrderPreviewWithBacks(int method, int direction, int corner, int stackSize)
{
    if (method != kMethodStack)
        return ImpositionOrderPreview(method, direction, corner, stackSize);
    const int d = direction == kDirectionColumn ? 1 : 0;
    const int c = corner >= kCornerTopLeft && corner <= kCornerBottomLeft ? corner : kCornerTopLeft;
    // A stack of one has its own rows here instead of falling back to Page: the first reads 1 2 |
    // 2 1, the back mirroring the front.
    return kImpositionBackOrderRows[stackSize > 1 ? 1 : 0][d][c];
}

uint32_t ImpositionMethodDescriptionId(int method)
{
    return kImpositionMethodTexts[method >= kMethodPage && method <= kMethodStack ? method : kMethodPage];
}

std::optional<GridWalk> GridWalkOfCorner(int direction, int corner)
{
    if ((direction != kDirectionRow && direction != kDirectionColumn) || corner < kCornerTopLeft ||
        corner > kCornerBottomLeft)
        return std::nullopt;
    // Which flag a side sets depends on the direction. Row from the top right gives {false, true,
    // false}, each row read from right to left; Column from the same corner gives {true, false,
    // true}, each column read downwards, beginning with the right one.
    const bool right = corner == kCornerTopRight || corner == kCornerBottomRight;
    const bool bottom = corner == kCornerBottomRight || corner == kCornerBottomLeft;
    if (direction == kDirectionColumn)
        return GridWalk{true, bottom, right};
    return GridWalk{false, right, bottom};
}

CString StackSizeText(int method, int stackSize)
{
    if (method != kMethodStack)
        return u"Auto";
    return CString(platform::Utf8ToUtf16(std::to_string(stackSize)));
}

StackCommit CommitStackSizeText(std::u16string_view text, int& stackSize)
{
    if (text.empty())
        text = u"1";
    // The spelling must match exactly; "auto" fails the digit test below and is refused.
    if (text == u"Auto")
        return stackSize == 1 ? StackCommit::Unchanged : StackCommit::Refused;
    int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return StackCommit::Refused;
        value = value * 10 + (c - u'0');
        // Tested after each digit, so value never passes 327679 and a long run of digits cannot
        // overflow it.
        if (value > 32767)
            return StackCommit::Refused;
    }
    if (value == stackSize)
        return StackCommit::Unchanged;
    stackSize = static_cast<int>(value);
    return StackCommit::Taken;
}

bool RightCornersEnabled(int rows, int columns)
{
    return rows > 1 || columns > 1;
}
