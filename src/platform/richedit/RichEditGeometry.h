#pragma once

// Where the control's lines and caret stand in pixels of a 96-per-inch
// screen at a zoom: one line a paragraph, stacked from the top, each as high
// as its tallest font (an empty one as high as the given font), starting at
// its left and first-line indents; tabs go to the paragraph's stops, else
// every half inch. Faces are measured with the fonts installed.

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/fonts/ScaledFont.h"
#include "platform/richedit/RichDocument.h"

namespace platform {

class RichEditGeometry {
public:
    RichEditGeometry(const RichDocument& document, int zoomPercent, uint16_t emptyLineFont);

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
    double Advance(uint16_t font, char16_t c) const;
    // Left edges of each column of a line, one more than its characters.
    std::vector<double> ColumnEdges(int line) const;

    const RichDocument& doc_;
    int zoom_;
    uint16_t emptyLineFont_;
    mutable std::map<uint16_t, std::optional<ScaledFont>> scaled_;
};

}  // namespace platform
