/*
 * Copies data settings between a document and its job in the direction the caller picks. The
 * source kind, PDF or image pages against a data file, is settled first, because it decides which
 * of the two name fields is read and written. The definition is copied after that, and the
 * switches the job holds outside its definition are carried along separately.
 */
#include "job/JobSettingsTransfer.h"

#include "data/DataFileRegistry.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"
#include "data/JobDataFormat.h"
#include "model/DataFileFormat.h"

namespace {

// The data source in force for the document: its PDF or image source when
// the pages are the records, else its data file.
CString DocumentSourceName(const CDravikDoc& doc, bool imageSource)
{
    // The workspace's answer goes first; the name in the document's own settings serves only when
    // there is no workspace.
    if (const Workspace* workspace = GetWorkspace())
        return workspace->GetDataFileName(doc, false, imageSource ? SelectPdfSource : SelectDataFile);
    return imageSource ? doc.DataSettings.pdfSourceName : doc.DataSettings.dataFileName;
}

}  // namespace

int32_t TransferJobSettings(CDravikDoc& doc, CVplJob& job, bool documentToJob)
{
    DocumentDataSettings& settings = doc.DataSettings;
    if (documentToJob) {
        const bool imageSource = TakesPdfPagesAsRecords(settings.definition);
        job.imageData = imageSource;
        (imageSource ? job.imageSourceName : job.dataFileName) = DocumentSourceName(doc, imageSource);
        CopyJobDataSettings(settings.definition, job.dataDefinition, false);
        // This reads the job's definition, so it has to come after the copy above.
        SetJobLineData(job, PlacesFieldsByColumn(job.dataDefinition));
        job.noDataCount = job.dataDefinition.noDataCount;
    } else {
        SetPdfAsData(settings.definition, job.imageData);
        const CString& name = job.imageData ? job.imageSourceName : job.dataFileName;
        if (!name.empty())
            (job.imageData ? settings.pdfSourceName : settings.dataFileName) = name;
        // The job's PDF and line-data switches are put into a copy, so that the job's own
        // definition stays unchanged.
        DataDefinition from = job.dataDefinition;
        SetPdfAsData(from, job.imageData);
        SetLineData(from, JobTakesLineData(job));
        CopyJobDataSettings(from, settings.definition, false);
    }
    settings.definition.xmlSubRecords.clear();
    return job.dataDefinition.breakCode;
}
