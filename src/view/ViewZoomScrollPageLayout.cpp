// The document asks its view to lay the page out again after its page size
// changed.

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

LRESULT ViewZoomScroll::OnPageLayoutChanged(WPARAM, LPARAM)
{
    if (CDravikDoc* doc = view_.GetDravikDoc())
        ReapplyPageLayout(*doc, GetMainFrame(), false);
    return 0;
}
