// The frame's two rulers: their sides, showing them, and following the
// view; and whether the data view beside the design view is shown.

#include "app/CMainFrame.h"
#include "app/CRulerBar.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

// Applies the ruler preference to both panes. The kShowRuler bit of OptionWords[0] says whether
// rulers are wanted, and OptionWords[1] holds their sides. With the preference on, either an open
// view or force is enough to skip the side reset; with it off, the reset runs whatever force says.
void CMainFrame::ShowRulers(bool force)
{
    CView* view = nullptr;
    GetActiveDocAndView(&view);
    const Preferences_record& prefs = m_Workspace.m_Preferences;
    const bool showRuler = (prefs.OptionWords[0] & Preferences_record::kShowRuler) != 0;
    // A ruler about to hide goes back to its configured side first.
    if (!(showRuler && (view || force))) {
        // This is a copy taken before either move. The moves hand the same option word to
        // rulers::MoveToSide, so testing the copy keeps both decisions on one value.
        const uint32_t sides = prefs.OptionWords[1];
        if (m_HorizontalRuler.visible) {
            if (sides & rulers::kHorizontalAtBottom)
                m_HorizontalRulerBar.SetHorizontalAtBottom(*this);
            else
                m_HorizontalRulerBar.SetHorizontalAtTop(*this);
        }
        // Moving this ruler right can do more than dock it: with a view open, SetVerticalAtRight
        // may also bring the data pane or data view up again.
        if (m_VerticalRuler.visible) {
            if (sides & rulers::kVerticalAtRight)
                m_VerticalRulerBar.SetVerticalAtRight(*this);
            else
                m_VerticalRulerBar.SetVerticalAtLeft(*this);
        }
    }
    // OptionWords[1] is read afresh here, not taken from sides, so Show gets the word as it stands
    // after the moves above.
    rulers::Show(showRuler, view != nullptr, force, prefs.OptionWords[1], m_HorizontalRuler, m_VerticalRuler);
    // Both bars are marked even when no ruler moved, because RulersMoveToSide marks a bar only
    // after a successful move.
    m_HorizontalRulerBar.redraw = true;
    m_VerticalRulerBar.redraw = true;
    RecalcLayout();
}

// The setters do the redraw marking and layout through RulersMoveToSide, so nothing is left to do
// here. An id outside the four changes nothing.
void CMainFrame::OnRulerSide(UINT id)
{
    switch (id) {
    case ID_RULER_VERTICAL_LEFT:
        m_VerticalRulerBar.SetVerticalAtLeft(*this);
        break;
    case ID_RULER_VERTICAL_RIGHT:
        m_VerticalRulerBar.SetVerticalAtRight(*this);
        break;
    case ID_RULER_HORIZONTAL_TOP:
        m_HorizontalRulerBar.SetHorizontalAtTop(*this);
        break;
    case ID_RULER_HORIZONTAL_BOTTOM:
        m_HorizontalRulerBar.SetHorizontalAtBottom(*this);
        break;
    default:
        break;
    }
}

namespace {

// The pane of the frame that holds the ruler of that axis.
void RulersMoveToSide(CMainFrame& frame, CRulerBar& bar, UINT id)
{
    // An id that is not one of the two horizontal ones counts as vertical. The pane comes from the
    // id but the bar from the caller, so the two must belong to the same axis.
    const bool horizontal = id == ID_RULER_HORIZONTAL_TOP || id == ID_RULER_HORIZONTAL_BOTTOM;
    DockingPane& pane = horizontal ? frame.m_HorizontalRuler : frame.m_VerticalRuler;
    // When MoveToSide returns false, the bar is not marked and the layout is not recalculated.
    if (!rulers::MoveToSide(id, pane, frame.m_Workspace.m_Preferences.OptionWords[1]))
        return;
    bar.redraw = true;
    frame.RecalcLayout();
}

}  // namespace

void CRulerBar::SetVerticalAtLeft(CMainFrame& frame)
{
    RulersMoveToSide(frame, *this, ID_RULER_VERTICAL_LEFT);
}

void CRulerBar::SetVerticalAtRight(CMainFrame& frame)
{
    // Taken before the move, so that the decision below rests on what was open when the command
    // arrived.
    const bool dataShown = frame.m_DataPane.visible || frame.m_DataViewShown;
    RulersMoveToSide(frame, *this, ID_RULER_VERTICAL_RIGHT);
    // The data pane or data view shares the right side: the one that was
    // open is shown again beside the ruler.
    if (!dataShown)
        return;
    CView* view = nullptr;
    CDravikDoc* document = frame.GetActiveDocAndView(&view);
    if (!document || !view)
        return;
    // The choice goes by the document's field count: one or more fields lead to the data pane,
    // none to UpdateDataView in mode 1, which shows the data view and recalculates the layout once
    // more.
    if (document->DataState.fields.Count() > 0)
        frame.UpdateDataPane(document, 3);
    else
        frame.UpdateDataView(document, 1);
}

void CRulerBar::SetHorizontalAtTop(CMainFrame& frame)
{
    RulersMoveToSide(frame, *this, ID_RULER_HORIZONTAL_TOP);
}

void CRulerBar::SetHorizontalAtBottom(CMainFrame& frame)
{
    RulersMoveToSide(frame, *this, ID_RULER_HORIZONTAL_BOTTOM);
}

// Builds one state per axis from the active design view, then replaces its offset with the
// caller's before the bar follows it. With no view, or a view of another class, design is null and
// is passed on as such.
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
    // Both results are stored before they are combined. Writing the calls straight into the ||
    // would skip the vertical bar whenever the horizontal one returned true.
    const bool horizontal = m_HorizontalRulerBar.Follow(across);
    const bool vertical = m_VerticalRulerBar.Follow(down);
    return horizontal || vertical;
}

// No positions are worked out here: the call is counted and the three panes are flagged for
// redrawing.
void CMainFrame::RecalcLayout()
{
    ++m_LayoutRecalcCount;
    m_DataPane.needsRedraw = true;
    m_HorizontalRuler.needsRedraw = true;
    m_VerticalRuler.needsRedraw = true;
}

// Modes 0 and 1 show the data view, 2 and 3 hide it, and 4 leaves the shown state alone. A null
// document is treated like one without a view, so a request to show then clears the flag and
// returns before the layout step.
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
