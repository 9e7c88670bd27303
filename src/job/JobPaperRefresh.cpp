#include "model/MeasurementBounds.h"

#include "workspace/Workspace.h"
#include "data/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "model/PaperSizes.h"

void RefreshJobPaper(OrvexDoc_struct& doc)
{
    const Workspace* frame = GetWorkspace();
    if (frame && frame->JobOpen && doc.Job)
        (void)Paper_sizes(doc, doc.Job->pageSetup);
}
