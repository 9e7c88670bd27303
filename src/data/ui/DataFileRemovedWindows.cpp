// What the windows do when a form's data file is removed.

#include "app/CMainFrame.h"
#include "model/CDravikDoc.h"
#include "view/CDravikView.h"

void CMainFrame::DataFileRemoved(CDravikDoc& document)
{
    if (auto* view = dynamic_cast<CDravikView*>(document.GetFirstView())) {
        view->lineDataWindowShown = false;
        view->fieldNamesShown = false;
    }
    BuildChangingFieldsDropDown(document);
    UpdateDataView(&document, 2);
    UpdateDataPane(&document, 1);
}
