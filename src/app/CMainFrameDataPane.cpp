#include "app/CMainFrame.h"

#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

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
            m_DataWnd.ShowWindow(SW_HIDE);
            m_DataPane.visible = false;
            break;
        }
        CDC dc;
        view->OnPrepareDC(dc);
        m_DataWnd.SetValues(DataPaneRecordValues(*document, m_Workspace), dc);
        m_DataPane.visible = true;
        break;
    }
    case 1:
        m_DataWnd.Detach();
        m_DataPane.visible = false;
        break;
    case 2:
        m_DataWnd.ShowWindow(SW_HIDE);
        m_DataPane.visible = false;
        break;
    case 4:
        if (view) {
            CDC dc;
            view->OnPrepareDC(dc);
            m_DataWnd.MeasureFont(dc);
            m_DataWnd.InvalidateRect(nullptr);
        }
        break;
    default:
        break;
    }
    m_DataPane.needsRedraw = true;
}
