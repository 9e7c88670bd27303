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
    // TODO(app): hide the data view (UpdateDataView, mode 2) once the frame has one.
    UpdateDataPane(&document, 1);
}
