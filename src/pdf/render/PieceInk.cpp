/*
 * Works out the rectangle that one placed piece of text covers, grows a running union from such
 * rectangles and tests the result against a page with some tolerance. All three steps are pure
 * arithmetic on dots, with y growing downwards.
 */
#include "pdf/render/PieceInk.h"

#include <algorithm>

RECT PieceInkRect(const PieceInkPlacement& piece)
{
    const int32_t depth = piece.ascent + piece.descent;
    const int32_t w = piece.width;
    // The second remainder brings negative turns into 0 to 3: -1 becomes 3, reading up.
    switch (((piece.turns % 4) + 4) % 4) {
    case 1:  // reading down, the glyphs' tops to the right of the line's start
        return RECT{piece.x - depth, piece.y, piece.x, piece.y + w};
    case 2:  // reading leftwards, upside down
        return RECT{piece.x - w, piece.y - depth, piece.x, piece.y};
    case 3:  // reading up
        return RECT{piece.x, piece.y - w, piece.x + depth, piece.y};
    default: {
        int32_t left = piece.x;
        // Alignment counts only for unturned pieces: x 100, alignWidth 200 and w 50 give left 175
        // when centred.
        if (piece.alignWidth > 0 && piece.align == 1)
            left = piece.x + piece.alignWidth / 2 - w / 2;
        else if (piece.alignWidth > 0 && piece.align == 2)
            left = piece.x + piece.alignWidth - w;
        return RECT{left, piece.y, left + w, piece.y + depth};
    }
    }
}

RECT UniteInk(const std::optional<RECT>& ink, const RECT& piece)
{
    if (!ink)
        return piece;
    return RECT{std::min(ink->left, piece.left), std::min(ink->top, piece.top), std::max(ink->right, piece.right),
                std::max(ink->bottom, piece.bottom)};
}

bool InkPassesRect(const RECT& ink, const RECT& page, int32_t slack)
{
    // Ink lying exactly `slack` dots outside still fits.
    return ink.left < page.left - slack || ink.top < page.top - slack || ink.right > page.right + slack ||
           ink.bottom > page.bottom + slack;
}
