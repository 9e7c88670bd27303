#include "job/JobSettingsTransfer.h"

#include "data/DataFileRegistry.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"

namespace {

// The data source in force for the document: its PDF or image source when
// the pages are the records, else its data file.
CString DocumentSourceName(const CDravikDoc& doc, bool imageSource)
{
    if (const Workspace* workspace = GetWorkspace())
        return workspace->GetDataFileName(doc, false, imageSource ? SelectPdfSource : SelectDataFile);
    return imageSource ? doc.DataSettings.pdfSourceName : doc.DataSettings.dataFileName;
}

}  // namespace

int32_t TransferJobSettings(CDravikDoc& doc, CVplJob& job, bool documentToJob)
{
    DocumentDataSettings& settings = doc.DataSettings;
    if (documentToJob) {
        const bool imageSource = settings.definition.isPdfAsData != 0;
        job.imageData = imageSource;
        (imageSource ? job.imageSourceName : job.dataFileName) = DocumentSourceName(doc, imageSource);
        CopyJobDataSettings(settings.definition, job.dataDefinition, false);
        job.lineData = job.dataDefinition.isLineData != 0;
        job.noDataCount = job.dataDefinition.noDataCount;
    } else {
        settings.definition.isPdfAsData = job.imageData ? 1 : 0;
        const CString& name = job.imageData ? job.imageSourceName : job.dataFileName;
        if (!name.empty())
            (job.imageData ? settings.pdfSourceName : settings.dataFileName) = name;
        DataDefinition from = job.dataDefinition;
        from.isPdfAsData = job.imageData ? 1 : 0;
        from.isLineData = job.lineData ? 1 : 0;
        CopyJobDataSettings(from, settings.definition, false);
    }
    settings.definition.xmlSubRecords.clear();
    return job.dataDefinition.breakCode;
}
