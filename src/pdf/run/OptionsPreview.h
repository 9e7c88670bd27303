#pragma once

// The order preview of the PDF Creation Options: twelve cells, two sheets
// of three rows of two, numbered in the order records fill them. The cells
// are listed row by row across both sheets: row 1 of "Page 1" (left,
// right), row 1 of "Page 2", then rows 2 and 3 the same way.

#include <array>
#include <cstdint>

enum class PreviewMethod : int { Page, Line, Stack };
enum class PreviewDirection : int { Horizontal, Vertical };
// In the order of the starting-corner values.
enum class PreviewCorner : int { TopLeft, TopRight, BottomRight, BottomLeft };

using PreviewCells = std::array<uint8_t, 12>;

// `stackAboveOne` matters to Stack only; `backOfSheet` (duplex with back
// conditions) makes "Page 2" the back of the same sheet for Stack.
PreviewCells OrderPreviewCells(PreviewMethod method, PreviewDirection direction, PreviewCorner corner,
                               bool stackAboveOne, bool backOfSheet);
