/*
 * Reads, sets and resolves the orientation kept in the job's page record, where one flag tells
 * whether the paper has an orientation of its own. Setting goes through the reading function to
 * detect a change, then keeps the paper's sizes in step and marks the job changed.
 */
#include "job/JobPaperOrientation.h"

#include <utility>

#include "data/CVplJob.h"
#include "job/JobSheetStatements.h"

std::optional<uint32_t> JobPaperOrientation(const CVplJob& job)
{
    if (!(job.pageSetup.flags & MultiUpSettings_record::kOrientationFixed))
        return std::nullopt;
    return job.pageSetup.Orientation();
}

bool SetJobPaperOrientation(CVplJob& job, uint32_t code)
{
    code &= 3;
    // A paper without its own orientation gives an empty optional, which equals no code, so the
    // code is then always set.
    if (JobPaperOrientation(job) == code)
        return false;
    MultiUpSettings_record& paper = job.pageSetup;
    // Taken before the orientation is set, to compare the aspects: a half turn leaves width and
    // height as they are.
    const bool wasPortrait = paper.IsPortrait();
    SetSheetOrientation(paper, code);
    if (paper.IsPortrait() != wasPortrait) {
        std::swap(paper.pageWidth, paper.pageHeight);
        std::swap(paper.pageWidthDots, paper.pageHeightDots);
        std::swap(job.paperWidth, job.paperHeight);
        std::swap(job.paperNumbers[0], job.paperNumbers[1]);
    }
    job.changed = true;
    return true;
}

int32_t ResolveJobOrientation(const CVplJob& job, int32_t mode, const MultiUpSettings_record* ownerPage)
{
    if (mode != 4)
        return mode;
    if (job.pageSetup.flags & MultiUpSettings_record::kOrientationFixed)
        return static_cast<int32_t>(job.pageSetup.Orientation());
    if (ownerPage && (ownerPage->flags & MultiUpSettings_record::kOrientationFixed))
        return static_cast<int32_t>(ownerPage->Orientation());
    return job.defaultOrientation == 4 ? 1 : job.defaultOrientation;
}
