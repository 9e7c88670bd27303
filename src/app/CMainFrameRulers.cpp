// The frame's two rulers: their sides, showing them, and following the
// view; and whether the data view beside the design view is shown.

#include "app/CMainFrame.h"
#include "app/CRulerBar.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

void CMainFrame::ShowRulers(bool force)
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    const Preferences_record& prefs = m_Workspace.m_Preferences;
    rulers::Show((prefs.OptionWords[0] & Preferences_record::kShowRuler) != 0, view != nullptr, force,
                 prefs.OptionWords[1], m_HorizontalRuler, m_VerticalRuler);
    m_HorizontalRulerBar.redraw = true;
    m_VerticalRulerBar.redraw = true;
}

void CMainFrame::OnRulerSide(UINT id)
{
    const bool horizontal = id == ID_RULER_HORIZONTAL_TOP || id == ID_RULER_HORIZONTAL_BOTTOM;
    DockingPane& pane = horizontal ? m_HorizontalRuler : m_VerticalRuler;
    if (!rulers::MoveToSide(id, pane, m_Workspace.m_Preferences.OptionWords[1]))
        return;
    (horizontal ? m_HorizontalRulerBar : m_VerticalRulerBar).redraw = true;
    // The data pane shares the right side: it is shown again beside the ruler.
    if (id == ID_RULER_VERTICAL_RIGHT && m_DataPane.visible) {
        CView* view = nullptr;
        if (CDravikDoc* document = GetActiveDocAndView(&view); document && view)
            UpdateDataPane(document, 3);
    }
}

bool CMainFrame::UpdateRulers(int horizontalOffset, int verticalOffset)
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    const auto* design = dynamic_cast<const CDravikView*>(view);
    const uint32_t unit = m_Workspace.m_Preferences.RulerUnit();
    RulerViewState across = RulerStateOfView(design, true, unit);
    across.viewOffset = horizontalOffset;
    RulerViewState down = RulerStateOfView(design, false, unit);
    down.viewOffset = verticalOffset;
    const bool horizontal = m_HorizontalRulerBar.Follow(across);
    const bool vertical = m_VerticalRulerBar.Follow(down);
    return horizontal || vertical;
}

void CMainFrame::RecalcLayout()
{
    ++m_LayoutRecalcCount;
    m_DataPane.needsRedraw = true;
    m_HorizontalRuler.needsRedraw = true;
    m_VerticalRuler.needsRedraw = true;
}

void CMainFrame::UpdateDataView(CDravikDoc* document, int mode)
{
    CView* view = document ? document->GetFirstView() : nullptr;
    switch (mode) {
    case 0:
    case 1:
        if (!view) {
            m_DataViewShown = false;
            return;
        }
        m_DataViewShown = true;
        break;
    case 2:
    case 3:
        m_DataViewShown = false;
        break;
    case 4:
        if (!view)
            return;
        if (const auto* design = dynamic_cast<const CDravikView*>(view)) {
            CDC dc;
            design->OnPrepareDC(dc);
        }
        break;
    default:
        break;
    }
    RecalcLayout();
}
