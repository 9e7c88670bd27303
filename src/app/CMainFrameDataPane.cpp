/*
 * Keeps the frame's data pane in step with a document, steered by a mode number. Modes 0 and 3
 * attach the document and list its record values, 1 detaches and hides, 2 hides but stays
 * attached, and 4 measures the font again and refreshes the values. Paths that run to the end lay
 * the frame out again.
 */
#include "app/CMainFrame.h"

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

void CMainFrame::ReleaseDataPaneOf(const CDravikDoc* document)
{
    // A pane showing another document is left alone. Mode 1 makes the pane drop its document, so
    // this has to run before the document is destroyed.
    if (document && m_DataWnd.m_document == document)
        UpdateDataPane(nullptr, 1);
}

void CMainFrame::UpdateDataPane(CDravikDoc* document, int mode)
{
    if (mode == 3 && !m_DataPane.visible)
        mode = 0;
    auto* view = document ? dynamic_cast<CDravikView*>(document->GetFirstView()) : nullptr;
    switch (mode) {
    case 0:
    case 3: {
        if (!document)
            break;
        m_DataWnd.Attach(*document, view, m_Workspace);
        const bool shown = view && !document->IsNoDataMode();
        if (!shown) {
            // Hidden, the pane is not laid out again.
            m_DataWnd.ShowWindow(SW_HIDE);
            m_DataPane.visible = false;
            m_DataPane.needsRedraw = true;
            return;
        }
        CDC dc;
        view->OnPrepareDC(dc);
        m_DataWnd.SetValues(DataPaneRecordValues(*document, m_Workspace), dc);
        m_DataPane.visible = true;
        // The lines are listed as they are painted: new values paint them again.
        m_DataPane.needsRedraw = true;
        break;
    }
    case 1:
        m_DataWnd.Detach();
        [[fallthrough]];
    case 2:
        m_DataWnd.ShowWindow(SW_HIDE);
        m_DataPane.visible = false;
        break;
    case 4: {
        // Also covers a null document, since view is then null, which makes the document access
        // below valid.
        if (!view)
            return;
        CDC dc;
        view->OnPrepareDC(dc);
        m_DataWnd.MeasureFont(dc);
        // A view that holds no data has no rows to show.
        if (!document->IsNoDataMode()) {
            m_DataWnd.SetValues(DataPaneRecordValues(*document, m_Workspace), dc);
            m_DataPane.needsRedraw = true;
        } else {
            m_DataWnd.ShowWindow(SW_HIDE);
            m_DataPane.visible = false;
        }
        m_DataWnd.InvalidateRect(nullptr);
        break;
    }
    default:
        break;
    }
    RecalcLayout();
}
