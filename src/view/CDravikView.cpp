#include "view/CDravikView.h"

#include "model/CDravikDoc.h"

CDravikDoc* CDravikView::GetDravikDoc() const
{
    return dynamic_cast<CDravikDoc*>(GetDocument());
}
