// The design view's message map. Commands it does not take go on to its
// document, the child frame and the main frame.

#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

const MessageMap& CDravikView::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDravikView>(CView::ClassMessageMap())
        .Command(ID_VIEW_DATA_WINDOW, &CDravikView::OnViewDataWindow)
        .Update(ID_VIEW_DATA_WINDOW, &CDravikView::OnUpdateViewDataWindow)
        .Command(ID_VIEW_DATA_SELECTIONS, &CDravikView::OnViewFieldNames)
        .Command(ID_VIEW_FIELD_NAMES, &CDravikView::OnViewFieldNames)
        .Update(ID_VIEW_FIELD_NAMES, &CDravikView::OnUpdateViewFieldNames);
    return map;
}
