#include "model/MeasurementBounds.h"

#include "workspace/Workspace.h"
#include "data/CVplJob.h"
#include "job/JobSheetStatements.h"
#include "model/OrvexDoc_struct.h"
#include "model/PaperSizes.h"

void RefreshJobPaper(OrvexDoc_struct& doc)
{
    const Workspace* frame = GetWorkspace();
    if (!frame || !frame->JobOpen || !doc.Job)
        return;
    MultiUpSettings_record& setup = doc.Job->pageSetup;
    const CString paperBefore = FormatPaperSizeStatement(setup);
    const CString orientationBefore = FormatOrientationStatement(setup);
    (void)Paper_sizes(doc, setup);
    // The job's paper follows the form's: a change it takes here (after an
    // undo, say) is the job file's to write, as any change of its settings.
    if (FormatPaperSizeStatement(setup) != paperBefore || FormatOrientationStatement(setup) != orientationBefore) {
        doc.JobChanged = 1;
        doc.Job->changed = true;
    }
}
