#pragma once

// The honeycomb colour palette: 127 hexagonal cells around a white centre
// (hue by direction, lightness by distance), an empty cell of the 3D face
// colour, and a row of 15 greys and black below. Layout, hit testing, the
// current colour and the picks that mouse and keys make.

#include <array>
#include <cstdint>
#include <optional>

#include "colours/SystemColourTable.h"
#include "platform/gdi/Geometry.h"

struct PaletteCell {
    bool hexagon = true;
    RECT rect{};                     // a rectangular cell; empty for the shapeless cell
    std::array<POINT, 6> points{};   // a hexagonal cell's vertices
    uint32_t color = 0xFFFFFF;
    int border = 1;

    bool HitTest(int x, int y) const;
    RECT Bounds() const;
};

// Messages the palette posts with the colour: picked, cancelled, custom colour wanted.
inline constexpr unsigned kPaletteColourPicked = 1244;
inline constexpr unsigned kPaletteCancelled = 1245;
inline constexpr unsigned kPaletteCustomColour = 1246;

struct PaletteNotice {
    unsigned message = 0;
    uint32_t color = 0;
};

class HoneycombPalette {
public:
    static constexpr int kCellCount = 144;
    static constexpr int kShapelessCell = 127;
    static constexpr int kInset = 5;

    explicit HoneycombPalette(const SystemColourTable& colours = {}) : colours_(colours) {}

    // Lays the cells out in the client area.
    void Layout(const RECT& area);
    const std::array<PaletteCell, kCellCount>& Cells() const { return cells_; }
    const RECT& Area() const { return area_; }

    uint32_t CurrentColor() const { return current_; }
    void SetCurrentColor(uint32_t color) { current_ = color; }
    // The cell drawn as selected: the last one holding the current colour.
    std::optional<int> SelectedCell() const;
    // The first cell containing the point.
    std::optional<int> HitTestCells(int x, int y) const;

    // Mouse and keys; a pick gives its notice. `dropDown` is the palette's
    // drop-down use, where Return and Escape also notify.
    std::optional<PaletteNotice> ButtonDown(int x, int y);
    std::optional<PaletteNotice> MouseMove(int x, int y);
    std::optional<PaletteNotice> ButtonUp(int x, int y);
    std::optional<PaletteNotice> Key(unsigned virtualKey, bool dropDown = false);
    bool Captured() const { return captured_; }

private:
    void LayoutHexagons(RECT square);
    void LayoutGreyRow(const RECT& row);
    std::optional<int> FirstCellOf(uint32_t color) const;
    std::optional<PaletteNotice> PickAt(int x, int y);

    SystemColourTable colours_;
    std::array<PaletteCell, kCellCount> cells_{};
    RECT area_{};
    uint32_t current_ = 0xFFFFFF;
    bool captured_ = false;
    bool ignoreNextRelease_ = true;
};

// The six vertices of a hexagon of the size centred on the point.
std::array<POINT, 6> HexagonPoints(int cx, int cy, int size);
