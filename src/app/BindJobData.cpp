/*
 * Passes the job's data file name, if it has one, to the document, then rebinds the document's
 * data either way.
 */
#include "app/BindJobData.h"

#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

void BindJobData(CDravikDoc& document, Workspace& workspace)
{
    const CVplJob* job = workspace.m_VplJob;
    if (job != nullptr && !job->dataFileName.empty())
        document.DataSettings.dataFileName = job->dataFileName;
    document.RebindDataAfterLoad(workspace);
}
