// Marking areas of the view for repainting.

#include <algorithm>

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// Room for the selection handles drawn around an object, and around the
// selection when it alone is repainted.
constexpr int kHandleMargin = 32;
constexpr int kSelectionMargin = 6;

}  // namespace

void CDravikView::InvalidateObjectRect(CDC& dc, const RECT* rect)
{
    if (!rect) {
        // The page's area at the zoom, centred in the window as it is laid
        // out, within the window.
        const SIZE client = ClientSize();
        const SIZE page = ZoomedPageSize(screenDpi);
        if (page.cx <= 0 || page.cy <= 0 || client.cx <= 0 || client.cy <= 0) {
            InvalidateRect(nullptr, true);
            return;
        }
        const int32_t left = std::max<int32_t>((client.cx - page.cx) / 2, 0);
        const int32_t top = std::max<int32_t>((client.cy - page.cy) / 2, 0);
        const CRect area(left, top, std::min<int32_t>(left + page.cx, client.cx),
                         std::min<int32_t>(top + page.cy, client.cy));
        InvalidateRect(&area, true);
        return;
    }
    RECT shown = *rect;
    if (const CDravikDoc* doc = GetDravikDoc())
        DesignRectToDisplayOrdered(*doc, shown);
    CRect area(shown);
    area.NormalizeRect();
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kHandleMargin, kHandleMargin);
    InvalidateRect(&area, true);
}

void CDravikView::InvalidateSelection()
{
    if (!selectedObject)
        return;
    // Lines, boxes, circles, paths, texts, data boxes and images have an
    // area; any other kind repaints nothing.
    RECT shown{};
    const bool hasArea = (selectedKind >= KindLine && selectedKind <= KindText) || selectedKind == KindImage;
    if (hasArea) {
        if (const RECT* area = ObjectDisplayRect(selectedObject))
            shown = *area;
    }
    CDC dc;
    OnPrepareDC(dc);
    CRect area(shown);
    area.NormalizeRect();
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kSelectionMargin, kSelectionMargin);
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
