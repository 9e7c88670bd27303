// Marking areas of the view for repainting, and the redraw command.

#include <algorithm>

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"
#include <cmath>
#include "app/CMainFrame.h"
#include "app/ImageImport.h"
#include "core/FileNames.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/DesignPageSize.h"
#include "workspace/Workspace.h"
#include <cstdlib>
#include "model/MeasurementValues.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectBehaviour.h"
#include "model/PositionAttachedText.h"
#include "model/DrawingGeometry.h"
#include "core/MilliDotsToDots.h"
#include "model/PageCellImagePlacement.h"
#include "model/ScopedGrid.h"
#include "view/AttachedFollow.h"
#include "view/HandleDrag.h"
#include "view/ObjectDragTrackers.h"
#include <string>
#include "core/MessageBoxes.h"
#include "model/CImageSuper.h"
#include "platform/profile/ProfileStore.h"
#include "platform/shell/Process.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/CCmdUI.h"
#include "view/ViewPlanes.h"
#include "workspace/SettingsSection.h"

namespace {

// Room for the selection handles drawn around the selection when it alone
// is repainted.
constexpr int kSelectionMargin = 6;
// Pixels a display rectangle grows by before it is repainted.
constexpr int kViewRepaintDisplayMargin = 5;

}  // namespace

// Works on the selected object's present display rectangle, so call it once the object has its
// final position. The kind test comes before the lookup in ObjectDisplayRect, which alone would
// also accept further classes.
void ViewPageRendering::InvalidateSelection()
{
    if (!view_.selectedObject)
        return;
    // Lines, boxes, circles, paths, texts, data boxes and images have an
    // area; any other kind repaints nothing.
    RECT shown{};
    const bool hasArea = (view_.selectedKind >= KindLine && view_.selectedKind <= KindText) || IsPictureKind(view_.selectedKind);
    if (hasArea) {
        if (const RECT* area = ObjectDisplayRect(view_.selectedObject))
            shown = *area;
    }
    // The context is needed only for its mapping: OnPrepareDC sets the view's zoom and scroll,
    // which LPtoDP below then applies.
    CDC dc;
    view_.OnPrepareDC(dc);
    CRect area(shown);
    area.NormalizeRect();
    dc.LPtoDP(&area);
    // Normalized a second time because the mapping can swap the edges, and InflateRect would
    // shrink a reversed rectangle instead of growing it.
    area.NormalizeRect();
    // The margin is added after the conversion, so it stays 6 pixels at every zoom: 100 to 200
    // becomes 94 to 206.
    area.InflateRect(kSelectionMargin, kSelectionMargin);
    view_.InvalidateRect(&area, true);
}

// Repaints the old and the new place of a changed object in one step. With (10,10)-(50,50) and
// (40,40)-(90,80) the area handed on is (10,10)-(90,80). Both rectangles are normalized first,
// since the minimum and maximum below rely on left and top being the smaller edges.
void ViewPageRendering::InvalidateRects(const RECT* a, const RECT* b)
{
    // Dots of the page to pixels at the view's zoom and scroll.
    CDC dc;
    view_.OnPrepareDC(dc);
    if (a && b) {
        CRect first(*a);
        first.NormalizeRect();
        CRect second(*b);
        second.NormalizeRect();
        // Bounds of both, even where one is a bare line without area.
        const CRect both(std::min(first.left, second.left), std::min(first.top, second.top),
                         std::max(first.right, second.right), std::max(first.bottom, second.bottom));
        view_.InvalidateObjectRect(dc, &both);
        return;
    }
    // A single rectangle belongs in `a`, because `b` is read only beside it.
    view_.InvalidateObjectRect(dc, a);
}

// Finds the class by trying one cast after another; a null object fails them all and gives null.
// The pointer leads into the object itself, so it follows later changes and must not outlive the
// object. Copy the rectangle to keep an old position.
const RECT* ViewPageRendering::ObjectDisplayRect(CObject* object)
{
    if (auto* line = dynamic_cast<CFormLine*>(object))
        return &line->displayRect;
    if (auto* box = dynamic_cast<CFormBox*>(object))
        return &box->displayRect;
    if (auto* circle = dynamic_cast<CFormCircle*>(object))
        return &circle->displayRect;
    if (auto* path = dynamic_cast<CFormPath*>(object))
        return &path->displayRect;
    if (auto* text = dynamic_cast<CFormText*>(object))  // data boxes too
        return &text->displayRect;
    if (auto* logo = dynamic_cast<CFormLogo*>(object))
        return &logo->displayRect;
    if (auto* image = dynamic_cast<CFormImage*>(object))
        return &image->displayRect;
    if (auto* omr = dynamic_cast<CFormOMR*>(object))
        return &omr->displayRect;
    return nullptr;
}

// Unlike InvalidateSelection, this takes the caller's context, which must already carry the view's
// mapping. The rectangle is copied first, so the caller's stays in display dots.
void ViewPageRendering::InvalidateDisplayRect(CDC& dc, const RECT& rect)
{
    CRect area(rect);
    dc.LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(kViewRepaintDisplayMargin, kViewRepaintDisplayMargin);
    view_.InvalidateRect(&area, true);
}

// The division drops the remainder: 300 by 4 gives 75, while 600 by 9 stays 600 because 9 is
// outside the range. A result of 0, as from 3 by 8, is raised to 1, so the caller can divide by
// it.
int32_t ViewPageRendering::ReducedResolution(int32_t value, int32_t divisor)
{
    const int32_t reduced = divisor >= 2 && divisor <= 8 ? value / divisor : value;
    return reduced == 0 ? 1 : reduced;
}

void ViewPageRendering::OnRedraw()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* workspace = GetWorkspace();
    // The page is refreshed for a record only when one is current (0 or higher) and there is data
    // to read, either a PDF used as data or a named data file. The PDF test comes first, so the
    // file name is not asked for when it already decides.
    if (doc && workspace && workspace->m_DataRun.currentRecord >= 0
        && (doc->PdfAsData != 0 || !workspace->GetDataFileName(*doc, false, 0).empty()))
        doc->RefreshPageForRecord();
    // A null rectangle marks the whole client area, and this happens even without a document or
    // record.
    view_.InvalidateRect(nullptr, true);
}
