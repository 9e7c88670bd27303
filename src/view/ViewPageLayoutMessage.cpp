// The document asks its view to lay the page out again after its page size
// changed.

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

LRESULT CDravikView::OnPageLayoutChanged(WPARAM, LPARAM)
{
    if (CDravikDoc* doc = GetDravikDoc())
        ReapplyPageLayout(*doc, GetMainFrame(), false);
    return 0;
}
