/*
 * Carries a document's page size and orientation into the job records that name it, then refreshes
 * the document's own page size from its page setup. Without a job neither step runs.
 */
#include "app/SyncJobFormPageSizes.h"

#include "core/FileNames.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "model/MeasurementValues.h"
#include "model/PageSetup.h"
#include "platform/text/StringCompare.h"

void SyncJobFormPageSizes(CDravikDoc& document)
{
    CVplJob* job = document.Job;
    if (!job)
        return;
    // Records are matched by file name without regard to case, and the same form may occur in
    // several sets, so the search goes on after a match.
    const std::u16string_view name = WholeFileNamePart(document.DocumentPath);
    const uint32_t orientation = document.PageSetup.Orientation();
    bool changed = false;
    for (JobSet& set : job->jobSets) {
        for (_form_record& record : set.forms) {
            if (platform::CompareNoCase(record.name, name) != 0)
                continue;
            // Comparing first keeps a document whose records already agree from being marked as
            // modified.
            if (record.pageWidthDots != document.PageWidthDots || record.pageHeightDots != document.PageHeightDots
                || record.pageSetup.Orientation() != orientation) {
                record.pageWidthDots = document.PageWidthDots;
                record.pageHeightDots = document.PageHeightDots;
                record.pageSetup.SetOrientation(orientation);
                changed = true;
            }
        }
    }
    if (changed)
        document.SetModifiedFlag(true);
    if (const int32_t width = ResolveValueUnit(document, document.PageSetup.pageWidth); width != 0)
        document.PageWidth = width;
    if (const int32_t height = ResolveValueUnit(document, document.PageSetup.pageHeight); height != 0)
        document.PageHeight = height;
}
