#pragma once

// A ruler beside the design view: it follows the active view's zoom and
// scroll and the page and margins of its document, and draws its scale in
// the ruler unit of the settings. The frame keeps two (horizontal and
// vertical) beside their docking panes; the Qt host paints them.

#include <cstdint>
#include <vector>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

class CDC;
class CDravikDoc;
class CDravikView;
class CMainFrame;
struct DockingPane;

// The context-menu commands of the two rulers.
inline constexpr UINT ID_RULER_VERTICAL_LEFT = 33289;
inline constexpr UINT ID_RULER_VERTICAL_RIGHT = 33290;
inline constexpr UINT ID_RULER_HORIZONTAL_TOP = 33291;
inline constexpr UINT ID_RULER_HORIZONTAL_BOTTOM = 33292;

// Spacings in pixels; 0 where the scale has no such ticks.
struct RulerScale {
    double labelStep = 0;
    double major = 0;
    double label = 0;
    double medium = 0;
    double minor = 0;
    bool operator==(const RulerScale&) const = default;
};

// What the ruler reads of the view it follows, all along the ruler's axis
// where one value is given.
struct RulerViewState {
    bool hasView = false;
    int32_t scroll = 0;          // the view's scroll position, pixels
    int32_t viewOffset = 0;      // the view's client origin in the ruler's pixels
    double zoom = 0;             // pixels per printer dot
    int32_t pageStart = 0;       // where the page begins inside the view, pixels
    SIZE pageDots{};             // the page, printer dots
    RECT marginDots{};           // left, top, right, bottom margins, printer dots
    uint32_t unit = 0;           // 0 inch, 1 cm, 2 dots, 3 grid cells
    double gridDots = 0;         // grid spacing along the axis, printer dots
};

// The state of `view` for a ruler of that axis (unit and grid from the
// settings and the document); no view gives a state without one.
RulerViewState RulerStateOfView(const CDravikView* view, bool horizontal, uint32_t unit);

class CRulerBar {
public:
    static constexpr int kThickness = 25;
    static constexpr uint32_t kUnitInch = 0, kUnitCentimetre = 1, kUnitDots = 2, kUnitGrid = 3;

    explicit CRulerBar(bool horizontal);

    // The scale of a unit at zoom z (pixels per dot); `gridDots` for the grid
    // unit. Unknown units give nothing (the caller keeps its scale).
    static bool ComputeScale(uint32_t unit, double zoom, double gridDots, RulerScale& scale);

    // Follows the view; true when the ruler must be drawn again.
    bool Follow(const RulerViewState& view);
    // The pane's thickness across its axis, borders included.
    int CalcFixedLayout(int borders) const { return kThickness + borders; }
    // The docking side decides the axis.
    void SetHorizontal(bool horizontal);

    // Draws the ruler into a context of the pane's pixels; nothing without a
    // view or a scale.
    void Paint(CDC& dc, SIZE client) const;

    // Move this ruler's pane to a side of the view, keep the side in the
    // settings and lay the frame out again (the context-menu commands, the
    // frame's ruler display and the view's ruler commands).
    void SetVerticalAtLeft(CMainFrame& frame);
    void SetVerticalAtRight(CMainFrame& frame);
    void SetHorizontalAtTop(CMainFrame& frame);
    void SetHorizontalAtBottom(CMainFrame& frame);

    // The two items of the context menu: command ids with their texts.
    std::vector<std::pair<UINT, CString>> ContextMenuItems() const;

    bool IsHorizontal() const { return horizontal_; }
    const RulerScale& Scale() const { return scale_; }
    int32_t CentringOffset() const { return centring_; }
    SIZE PageExtent() const { return pageExtent_; }
    const RECT& MarginPixels() const { return margins_; }
    bool HasView() const { return hasView_; }
    int32_t ScrollPosition() const { return scroll_; }
    int32_t ViewOffset() const { return viewOffset_; }

    bool redraw = false;

private:
    // Pixels along and across the axis, exchanged for the vertical ruler.
    POINT At(int along, int across) const;
    void PaintBackground(CDC& dc, int start, int printableStart, int printableEnd, int end) const;
    void PaintScale(CDC& dc, int printableStart, int printableEnd) const;

    bool horizontal_;
    POINT origin_{0, 2};
    int32_t scroll_ = 0;
    int32_t viewOffset_ = 0;
    double zoom_ = 0;
    bool hasView_ = false;
    SIZE pageExtent_{};
    RECT margins_{};
    int32_t centring_ = 0;
    RulerScale scale_;
};

// The frame's side of the rulers: the four side commands, and showing or
// hiding both. `optionWord1` holds the sides: bit 0 the horizontal ruler at
// the bottom, bit 1 the vertical ruler at the right.
namespace rulers {
inline constexpr uint32_t kHorizontalAtBottom = 1u << 0;
inline constexpr uint32_t kVerticalAtRight = 1u << 1;

// Docks the pane on the command's side and records it; false for another id.
bool MoveToSide(UINT id, DockingPane& pane, uint32_t& optionWord1);
// Shows or hides both panes; a ruler about to hide goes back to its
// configured side first. Rulers show when "Show Ruler" is on and there is a
// view or `force`.
void Show(bool showRuler, bool hasView, bool force, uint32_t optionWord1, DockingPane& horizontal,
          DockingPane& vertical);
}  // namespace rulers
