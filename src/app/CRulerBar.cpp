/*
 * Draws a ruler whose scale, margins and scroll position follow a design view. RulerStateOfView
 * gathers the view's values, Follow converts them to pixels and tells whether anything changed,
 * and Paint draws from those stored pixels without looking at the view again. Horizontal and
 * vertical rulers share the drawing code: positions are computed along and across the axis, and At
 * swaps them for the vertical one. The rulers functions dock and show the panes and keep the
 * option bits in step with the sides.
 */
#include "app/CRulerBar.h"

#include <algorithm>
#include <cmath>

#include "app/FramePanes.h"
#include "app/PageMarginPresets.h"
#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/text/Format.h"
#include "view/CDravikView.h"

namespace {

constexpr double kRulerBarDotsPerInch = 300.0;
constexpr int kRulerBarFontHeight = 8;

// The texts of the context menu (the string table has none for them).
constexpr const char16_t* kRulerBarSideTexts[] = {
    u"Vertical Ruler at Left", u"Vertical Ruler at Right", u"Horizontal Ruler at Top", u"Horizontal Ruler at Bottom"};

CString RulerBarSideText(UINT id)
{
    // The texts stand in the order of the consecutive command ids, and the id must be one of those
    // four.
    return kRulerBarSideTexts[id - ID_RULER_VERTICAL_LEFT];
}

int RulerBarRound(double value)
{
    return static_cast<int>(std::lround(value));
}

}  // namespace

RulerViewState RulerStateOfView(const CDravikView* view, bool horizontal, uint32_t unit)
{
    RulerViewState state;
    const CDravikDoc* doc = view ? view->GetDravikDoc() : nullptr;
    if (!doc)
        return state;
    state.hasView = true;
    const POINT scroll = view->zoomScroll.GetScrollPosition();
    const POINT corner = view->zoomScroll.PageCornerPixels();
    state.scroll = horizontal ? scroll.x : scroll.y;
    state.pageStart = horizontal ? corner.x : corner.y;
    // Pixels per printer dot: at zoom factor 1 on a 96 dpi screen this is 96 / 300 = 0.32.
    state.zoom = view->zoomScroll.GetZoomFactor() * view->screenDpi / kRulerBarDotsPerInch;
    state.pageDots = DisplayedPageSize(*doc);
    const PageMargins margins = DocumentMargins(*doc);
    // Margins may be stored in hundredths of a dot, so 15000 then means 150 dots.
    const int divisor = margins.hundredths ? 100 : 1;
    state.marginDots = {margins.left / divisor, margins.top / divisor, margins.right / divisor,
                        margins.bottom / divisor};
    state.unit = unit;
    // Grid cells are kept in internal units, a thousand to the dot.
    state.gridDots = (horizontal ? doc->GridCellWidth : doc->GridCellHeight) / 1000.0;
    return state;
}

CRulerBar::CRulerBar(bool horizontal) : horizontal_(true)
{
    SetHorizontal(horizontal);
}

void CRulerBar::SetHorizontal(bool horizontal)
{
    horizontal_ = horizontal;
    // The 2 pixels inset the band across the axis; along the axis it starts at 0.
    origin_ = horizontal ? POINT{0, 2} : POINT{2, 0};
}

// Picks spacings by zoom so that labels and ticks neither crowd nor thin out. In each case label
// and major are equal, and labelStep is the number that one label spacing adds.
bool CRulerBar::ComputeScale(uint32_t unit, double z, double g, RulerScale& s)
{
    switch (unit) {
    case kUnitInch:
        // At z = 0.32 an inch is 96 pixels, the half-inch tick falls at 48 and the eighths are 12
        // apart. From 1.4 on the minor ticks are sixteenths.
        s = {1, 300 * z, 300 * z, 150 * z, z < 1.4 ? 37.5 * z : 18.75 * z};
        return true;
    case kUnitCentimetre:
        // 118.11 dots are 300 / 2.54, one centimetre. Below 0.57 the millimetre ticks are dropped.
        s = {1, 118.11023622 * z, 118.11023622 * z, 59.0551181102 * z, z < 0.57 ? 0 : 11.811023622 * z};
        return true;
    case kUnitDots:
        if (z < 0.57)
            s = {1000, 1000 * z, 1000 * z, 500 * z, 100 * z};
        else if (z < 1.75)
            s = {100, 100 * z, 100 * z, 50 * z, 0};
        else if (z < 4.28)
            s = {50, 50 * z, 50 * z, 0, 10 * z};
        else
            s = {10, 10 * z, 10 * z, 5 * z, 0};
        return true;
    case kUnitGrid:
        // A grid spacing of 0 gives a major of 0, and Paint then draws nothing.
        if (z < 0.57)
            s = {10, 10 * g * z, 10 * g * z, 5 * g * z, 0};
        else if (z < 1.6)
            s = {10, 10 * g * z, 10 * g * z, 5 * g * z, g * z};
        else
            s = {1, g * z, g * z, 0.5 * g * z, 0.25 * g * z};
        return true;
    default:
        return false;
    }
}

bool CRulerBar::Follow(const RulerViewState& view)
{
    bool changed = view.hasView != hasView_;
    hasView_ = view.hasView;
    // The old geometry is kept while there is no view, and a pending redraw request waits for the
    // next one.
    if (!view.hasView)
        return changed;
    if (view.scroll != scroll_) {
        scroll_ = view.scroll;
        changed = true;
    }
    if (view.viewOffset != viewOffset_) {
        viewOffset_ = view.viewOffset;
        changed = true;
    }
    if (redraw) {
        redraw = false;
        changed = true;
    }
    if (view.zoom != zoom_) {
        zoom_ = view.zoom;
        changed = true;
    }
    const double z = zoom_;
    const SIZE extent{RulerBarRound(view.pageDots.cx * z), RulerBarRound(view.pageDots.cy * z)};
    // A right or bottom margin as wide as the page counts as none.
    const int32_t right = view.marginDots.right < view.pageDots.cx ? view.marginDots.right : 0;
    const int32_t bottom = view.marginDots.bottom < view.pageDots.cy ? view.marginDots.bottom : 0;
    const RECT margins{RulerBarRound(view.marginDots.left * z), RulerBarRound(view.marginDots.top * z),
                       RulerBarRound(right * z), RulerBarRound(bottom * z)};
    // A negative page start counts as no centring.
    const int32_t centring = std::max<int32_t>(view.pageStart, 0);
    // Starting from the current scale lets an unknown unit leave it unchanged, since ComputeScale
    // then writes nothing.
    RulerScale scale = scale_;
    ComputeScale(view.unit, z, view.gridDots, scale);
    if (extent.cx != pageExtent_.cx || extent.cy != pageExtent_.cy || centring != centring_ ||
        margins.left != margins_.left || margins.top != margins_.top || margins.right != margins_.right ||
        margins.bottom != margins_.bottom || !(scale == scale_))
        changed = true;
    pageExtent_ = extent;
    margins_ = margins;
    centring_ = centring;
    scale_ = scale;
    return changed;
}

POINT CRulerBar::At(int along, int across) const
{
    return horizontal_ ? POINT{along, across} : POINT{across, along};
}

void CRulerBar::Paint(CDC& dc, SIZE client) const
{
    if (!hasView_ || scale_.major <= 0)
        return;
    const int saved = dc.SaveDC();
    // Moves the origin so that later coordinates count from the start of the scrolled content, not
    // from the pane's edge.
    const int shift = (horizontal_ ? origin_.x : origin_.y) - scroll_ + viewOffset_;
    const int across = horizontal_ ? origin_.y : origin_.x;
    dc.SetViewportOrg(At(shift, across));
    // The band runs over the whole client too, so no part of the pane is left unpainted.
    const int page = horizontal_ ? pageExtent_.cx : pageExtent_.cy;
    const int lead = horizontal_ ? margins_.left : margins_.top;
    const int trail = horizontal_ ? margins_.right : margins_.bottom;
    // With a scroll of 120 and no view offset, shift is -120; an 800 pixel pane then needs the
    // band to reach at least 920.
    const int end = std::max(page + 2 * centring_, (horizontal_ ? client.cx : client.cy) - shift);
    // A page of 816 pixels centred at 50 with margins of 48 is printable from 98 to 818.
    const int printableStart = centring_ + lead;
    const int printableEnd = centring_ + page - trail;
    PaintBackground(dc, -shift, printableStart, printableEnd, end);
    PaintScale(dc, printableStart, printableEnd);
    // Also undoes the text colour, alignment and background mode that PaintScale sets.
    dc.RestoreDC(saved);
}

void CRulerBar::PaintBackground(CDC& dc, int start, int printableStart, int printableEnd, int end) const
{
    // An empty or reversed span is skipped, as when the margins leave no printable width.
    const auto fill = [&](int from, int to, int top, int bottom, COLORREF colour) {
        if (to <= from)
            return;
        const POINT a = At(from, top), b = At(to, bottom);
        const RECT r{a.x, a.y, b.x, b.y};
        dc.FillSolidRect(&r, colour);
    };
    const auto line = [&](int from, int to, int at, COLORREF colour) {
        CPen pen(PS_SOLID, 1, colour);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(At(from, at));
        dc.LineTo(At(to, at));
        // The pen must leave the context before it is destroyed at the end of the lambda.
        dc.SelectObject(old);
    };
    fill(start, end, 0, kThickness, GetSysColor(COLOR_BTNFACE));
    // The raised edge of the band: light above, shadow and frame below.
    line(start, end, 0, GetSysColor(COLOR_BTNHIGHLIGHT));
    line(start, end, kThickness - 2, GetSysColor(COLOR_BTNSHADOW));
    line(start, end, kThickness - 1, GetSysColor(COLOR_WINDOWFRAME));
    // The printable part is drawn in the window colour, inside the edge lines and never before the
    // visible start.
    fill(std::max(printableStart, start), printableEnd, 2, kThickness - 3, GetSysColor(COLOR_WINDOW));
}

void CRulerBar::PaintScale(CDC& dc, int printableStart, int printableEnd) const
{
    // Tick and number positions across the band (the vertical ruler's are one less).
    const int less = horizontal_ ? 0 : 1;
    const int stop = printableEnd - 1;
    const auto ticks = [&](double spacing, int from, int to) {
        if (spacing <= 0)
            return;
        CPen pen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
        CPen* old = dc.SelectObject(&pen);
        for (int k = 1;; ++k) {
            // Multiplying by k instead of adding up keeps rounding errors from growing along the
            // ruler. Counting starts at 1, so the margin itself gets no mark.
            const double at = printableStart + k * spacing;
            if (at >= stop)
                break;
            // A number stands where a label falls; no tick under it.
            if (scale_.label > 0) {
                const double labels = k * spacing / scale_.label;
                // Skips ticks within half a pixel of a label. With minor 12 and label 96, the
                // eighth tick gives exactly 1 and is left out, while the fourth is drawn.
                if (std::abs(labels - std::round(labels)) * scale_.label < 0.5)
                    continue;
            }
            // LineTo leaves out its end point, so minor ticks are 3 pixels long and medium ones 6.
            dc.MoveTo(At(RulerBarRound(at), from - less));
            dc.LineTo(At(RulerBarRound(at), to - less));
        }
        dc.SelectObject(old);
    };
    ticks(scale_.minor, 13, 16);
    ticks(scale_.medium, 12, 18);
    if (scale_.label <= 0)
        return;
    CFont font;
    // A negative height asks for the character height itself, without internal leading.
    font.CreateFont(-kRulerBarFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    for (int k = 1;; ++k) {
        const double offset = k * scale_.label;
        const double at = printableStart + offset;
        if (at >= stop)
            break;
        // Converts pixels back to units: for dots at z = 1, the third label lies at 300 and reads
        // 300 * 100 / 100 = 300.
        const long number = std::lround(offset * scale_.labelStep / scale_.major);
        const CString text = platform::Format(u"%d", static_cast<int>(number));
        const int height = dc.GetTextExtent(text).cy;
        // Text is aligned by its top centre, so half the height is taken off to centre it
        // vertically on its position.
        if (horizontal_)
            dc.TextOut(RulerBarRound(at), 14 - height / 2, text);
        else
            dc.TextOut(14, RulerBarRound(at) - height / 2, text);
    }
    dc.SelectObject(oldFont);
}

std::vector<std::pair<UINT, CString>> CRulerBar::ContextMenuItems() const
{
    const UINT first = horizontal_ ? ID_RULER_HORIZONTAL_TOP : ID_RULER_VERTICAL_LEFT;
    // Relies on the two commands of an axis having consecutive ids.
    return {{first, RulerBarSideText(first)}, {first + 1, RulerBarSideText(first + 1)}};
}

namespace rulers {

// The pane's side and its option bit change together, because Show restores the side from that
// bit. An unknown id changes neither.
bool MoveToSide(UINT id, DockingPane& pane, uint32_t& word)
{
    switch (id) {
    case ID_RULER_VERTICAL_LEFT:
        pane.side = DockLeft;
        word &= ~kVerticalAtRight;
        break;
    case ID_RULER_VERTICAL_RIGHT:
        pane.side = DockRight;
        word |= kVerticalAtRight;
        break;
    case ID_RULER_HORIZONTAL_TOP:
        pane.side = DockTop;
        word &= ~kHorizontalAtBottom;
        break;
    case ID_RULER_HORIZONTAL_BOTTOM:
        pane.side = DockBottom;
        word |= kHorizontalAtBottom;
        break;
    default:
        return false;
    }
    // Docked for a moment on its axis' two sides, then held there.
    pane.dockingEnabled = false;
    pane.needsRedraw = true;
    return true;
}

void Show(bool showRuler, bool hasView, bool force, uint32_t word, DockingPane& horizontal, DockingPane& vertical)
{
    const bool shown = showRuler && (hasView || force);
    // The sides are reset before visible is overwritten below, as the tests need the old value. A
    // pane that is already hidden keeps its side.
    if (!shown) {
        if (horizontal.visible)
            horizontal.side = (word & kHorizontalAtBottom) ? DockBottom : DockTop;
        if (vertical.visible)
            vertical.side = (word & kVerticalAtRight) ? DockRight : DockLeft;
    }
    horizontal.visible = shown;
    vertical.visible = shown;
    horizontal.needsRedraw = true;
    vertical.needsRedraw = true;
}

}  // namespace rulers
