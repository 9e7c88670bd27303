// Marking areas of the view for repainting.

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// Room for the selection handles drawn around an object.
constexpr int kHandleMargin = 32;

}  // namespace

void CDravikView::InvalidateObjectRect(CDC& dc, const RECT* rect)
{
    if (!rect) {
        // TODO(view): only the page's area, centred in the client area,
        // once the view zooms.
        InvalidateRect(nullptr, true);
        return;
    }
    // TODO(view): a turned design is turned to display coordinates first
    // (DesignRectToDisplayOrdered).
    CRect area(*rect);
    area.NormalizeRect();
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kHandleMargin, kHandleMargin);
    InvalidateRect(&area, true);
}

void CDravikView::InvalidateRects(const RECT* a, const RECT* b)
{
    // Dots of the page to pixels at the view's zoom and scroll.
    CDC dc;
    OnPrepareDC(dc);
    if (a && b) {
        CRect first(*a);
        first.NormalizeRect();
        CRect second(*b);
        second.NormalizeRect();
        // Bounds of both, even where one is a bare line without area.
        const CRect both(std::min(first.left, second.left), std::min(first.top, second.top),
                         std::max(first.right, second.right), std::max(first.bottom, second.bottom));
        InvalidateObjectRect(dc, &both);
        return;
    }
    InvalidateObjectRect(dc, a);
}
