#pragma once

// Where the control's lines and caret stand in pixels of a 96-per-inch
// screen at a zoom: each paragraph (a "line" of the control) is one row, or
// with a wrap width several rows broken after blanks (a word longer than a
// row is broken where it reaches the edge); rows are stacked from the top,
// each as high as its tallest font (an empty one as high as the given
// font). A paragraph's first row starts at its left and first-line indents,
// the rows after it at the left indent; tabs go to the paragraph's stops,
// else every half inch. Faces are measured with the fonts installed.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fonts/ScaledFont.h"
#include "platform/richedit/RichDocument.h"

namespace platform {

// One row of a paragraph: columns first..end (exclusive), its top and
// height, the ascent of its tallest font, and the x of each column edge
// (end - first + 1 values).
struct RichRow {
    int line = 0;
    int first = 0;
    int end = 0;
    int top = 0;
    int height = 0;
    int ascent = 0;
    std::vector<double> edges;
};

class RichEditGeometry {
public:
    // wrapTwips 0: paragraphs do not wrap.
    RichEditGeometry(const RichDocument& document, int zoomPercent, uint16_t emptyLineFont, int wrapTwips = 0);

    // Every row, top to bottom.
    std::vector<RichRow> Rows() const;
    // The rows of one paragraph (tops from the paragraph's top).
    std::vector<RichRow> LineRows(int line) const;

    int LineHeight(int line) const;
    int LineTop(int line) const;
    // x, y of the caret's top before the character at the column.
    std::pair<int, int> CaretPoint(int line, int column) const;
    // The line and column nearest a point.
    std::pair<int, int> LineColumnAt(int x, int y) const;

private:
    double PixelsPerTwip() const { return zoom_ / 100.0 * 96.0 / 1440.0; }
    // The font scaled to the zoom, once per font; nothing when no face opens.
    const std::optional<ScaledFont>& Scaled(uint16_t font) const;
    const RichFont& Font(uint16_t font) const;
    double FontHeight(uint16_t font) const;
    double FontAscent(uint16_t font) const;
    double Advance(uint16_t font, char16_t c) const;
    // Left edges of each column of a line, one more than its characters.
    std::vector<double> ColumnEdges(int line) const;

    const RichDocument& doc_;
    int zoom_;
    uint16_t emptyLineFont_;
    int wrapTwips_;
    mutable std::map<uint16_t, std::optional<ScaledFont>> scaled_;
};

}  // namespace platform
