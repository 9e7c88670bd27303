// The view's framework duty toward the frame: activation.

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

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

