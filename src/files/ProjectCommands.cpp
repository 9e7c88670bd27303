#include "files/ProjectCommands.h"

#include "app/CMainFrame.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "pdf/run/CreatePDF.h"
#include "platform/ui/CView.h"

int StartCreatePDF(CView& view)
{
    // TODO(view): leave custom multiple-up placement, or hand a design
    // rotation to the view, first; the rewind may name another view to print.
    CMainFrame* frame = GetMainFrame();
    auto* document = dynamic_cast<CDravikDoc*>(view.GetDocument());
    if (frame && document)
        DocumentRecord(*document, *frame).Walk().Rewind();
    return CreatePDF(view);
}
