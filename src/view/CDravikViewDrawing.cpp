// The view's own paint: the page, the imposed sheet or the placement sheet,
// the selection's feedback a paint owes, and the areas it repaints.

#include <algorithm>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "model/EditMode.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// Room for the selection handles drawn around an object.
constexpr int kHandleMargin = 32;

// The multiple-up preview swaps its settings in for one paint.
class MultiUpPreviewScope {
public:
    MultiUpPreviewScope(CDravikDoc& doc, const CDravikView& view) : doc_(doc), on_(view.multiUpPlacementMode)
    {
        if (on_) {
            saved_ = doc_.PageSetup;
            doc_.PageSetup = view.rendering.savedMultiUp;
        }
    }
    ~MultiUpPreviewScope()
    {
        if (on_)
            doc_.PageSetup = saved_;
    }
    MultiUpPreviewScope(const MultiUpPreviewScope&) = delete;
    MultiUpPreviewScope& operator=(const MultiUpPreviewScope&) = delete;

private:
    CDravikDoc& doc_;
    bool on_;
    MultiUpSettings_record saved_;
};

}  // namespace

void CDravikView::OnDraw(CDC& dc)
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    if (!rendering.drawingSheetPage) {
        // An output run or another long operation may have the document
        // half changed: nothing is drawn until it ends.
        const Workspace* workspace = GetWorkspace();
        const bool busy = workspace && (workspace->OutputRunActive || workspace->m_Busy);
        if (busy || (rendering.paintThrottle && !rendering.paintThrottle->AllowPaint(false)))
            return;
    }
    if (multiUpPlacementMode) {
        placementSheet.DrawPlacementSheet(dc, *doc);
        return;
    }
    MultiUpPreviewScope preview(*doc, *this);
    if (rendering.sheetViewMode)
        rendering.DrawImposedSheet(dc, *doc);
    else
        rendering.DrawPage(dc, *doc);
}

bool CDravikView::SelectionFeedbackOwedByPaint() const
{
    // Drags, the in-place editor and placing a logo or image draw their own.
    if (!selectedObject || editingInPlace || mouseTracking.mouseCaptured || IsMoveOrCopyDrag(editMode) ||
        editMode == EditMode::PlacingObject)
        return false;
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return true;  // a view without a frame is the only one
    CView* active = nullptr;
    frame->GetActiveDocAndView(&active);
    // Before any view is active (a view being set up) this one stands alone.
    return !active || active == this;
}

void CDravikView::RedrawSelectionAfterPaint(CDC& dc, CDravikDoc& doc)
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&black);
    selection.DrawKindFeedback(dc, doc, selectedObject, selectedKind, true);
    dc.SelectObject(oldPen);
}

void CDravikView::InvalidateObjectRect(CDC& dc, const RECT* rect)
{
    if (!rect) {
        // The page's area at the zoom, centred in the window as it is laid
        // out, within the window.
        const SIZE client = zoomScroll.ClientSize();
        const SIZE page = zoomScroll.ZoomedPageSize(screenDpi);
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
        rotation.DesignRectToDisplayOrdered(*doc, shown);
    CRect area(shown);
    area.NormalizeRect();
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kHandleMargin, kHandleMargin);
    InvalidateRect(&area, true);
}
