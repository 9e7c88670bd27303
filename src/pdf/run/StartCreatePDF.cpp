#include "pdf/run/CreatePDF.h"

#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"
#include "workspace/Workspace.h"

int StartCreatePDF(CView& view)
{
    // One view shows every form of a job, so the run prints this view.
    Workspace* frame = GetWorkspace();
    if (frame)
        frame->Windows().PrepareViewForOutput(view);
    auto* document = dynamic_cast<CDravikDoc*>(view.GetDocument());
    if (frame && document)
        DocumentRecord(*document, *frame).Walk().Rewind();
    return CreatePDF(view);
}
