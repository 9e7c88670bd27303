// The view's hooks into its window and frame: the mapping of its device
// context at the zoom and scroll, the client context its handlers draw
// into, its first update, letting go of an object the document deletes,
// and its activation.

#include <cmath>
#include <memory>

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"

namespace {

constexpr int kDotsPerInch = 300;

}  // namespace

void CDravikView::OnPrepareDC(CDC& dc) const
{
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX);
    const int dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    const CDravikDoc* doc = GetDravikDoc();
    const bool printing = doc && doc->Printing;
    const double factor = printing ? 1.0 : zoomFactor;
    dc.SetMapMode(MM_ANISOTROPIC);
    // Hundred-fold extents keep fractional zooms exact enough.
    dc.SetWindowExt(kDotsPerInch * 100, kDotsPerInch * 100);
    dc.SetViewportExt(static_cast<int>(std::lround(dpiX * factor * 100)),
                      static_cast<int>(std::lround(dpiY * factor * 100)));
    if (printing)
        dc.SetViewportOrg(0, 0);
    else
    {
        const POINT corner = zoomScroll.PageCornerPixels();
        dc.SetViewportOrg(corner.x - scrollPosition.x, corner.y - scrollPosition.y);
    }
}

void CDravikView::OnInitialUpdate()
{
    CDravikDoc* doc = GetDravikDoc();
    if (!doc)
        return;
    // The zoom stays within kZoomMinFactor..kZoomMaxFactor (2 % to 3200 %).
    zoomScroll.ReapplyPageLayout(*doc, GetMainFrame(), true);
    // The Qt host takes the desktop's file drops for the view (OnDragEnter,
    // OnDrop).
}

void CDravikView::OnObjectRemoved(const CObject& object)
{
    // Whatever route deleted it, no later click, key or command may reach
    // the object through the selection, the tracker or the editor.
    if (selectedObject == &object) {
        selectedObject = nullptr;
        selectedKind = KindNone;
        selectedRepeats.clear();
        InvalidateRect(nullptr, true);
    }
    if (trackedObject == &object)
        trackedObject = nullptr;
    if (selection.attachedContainer == &object) {
        selection.attachedContainer = nullptr;
        selection.attachedKind = KindNone;
    }
    if (CDravikDoc* doc = GetDravikDoc())
        inPlaceText.DropEditorOf(*doc, object);
}

std::unique_ptr<CDC> CDravikView::OpenClientDC()
{
    std::unique_ptr<CDC> dc = clientDCFactory ? clientDCFactory() : nullptr;
    if (!dc)
        dc = std::make_unique<CDC>(std::make_shared<platform::RecordingSurface>());
    OnPrepareDC(*dc);
    return dc;
}

CDravikView* CDravikView::lastActivatedView = nullptr;

void CDravikView::OnActivateView(bool activate, CView*, CView*)
{
    if (!activate || lastActivatedView == this)
        return;
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* doc = GetDravikDoc();
    // While forms are being written the panes stay as they are; the next
    // activation brings them up to date.
    if (frame && frame->m_Workspace.m_Busy)
        return;
    if (frame && doc) {
        frame->FillRibbonFontSizes();
        frame->UpdateDataView(doc, recordDisplay.dataViewShown ? 1 : 2);
        const bool showsRecord = !fieldNamesShown && !frame->m_Workspace.GetDataFileName(*doc, false, 0).empty();
        frame->UpdateDataPane(doc, showsRecord ? 0 : 1);
        frame->BuildChangingFieldsDropDown(*doc);
    }
    selectionFormat.OnRealizeImagePalettes(0, 0);
    lastActivatedView = this;
}
