#pragma once

// The job's paper orientation: the press sheet the forms are laid out on
// turns apart from each form's page. It lives in the job's page record
// (ORIENTATION and PAPERSIZE of the job setup file).

#include <cstdint>
#include <optional>

class CVplJob;
struct MultiUpSettings_record;

// The orientation the job's paper was given (0-3); none while the paper
// follows the page.
std::optional<uint32_t> JobPaperOrientation(const CVplJob& job);

// The job's paper takes `code` (0-3); when its aspect changes, the paper's
// width and height (measurements, dots and the PAPERSIZE numbers) are
// exchanged. False when the paper had that orientation already.
bool SetJobPaperOrientation(CVplJob& job, uint32_t code);

// The orientation (0-3) a mode stands for: any mode but 4 as it is; 4
// (automatic) the job's page record's orientation when that record has one
// set, else the owner document's, else the job's default orientation (4
// read as portrait).
int32_t ResolveJobOrientation(const CVplJob& job, int32_t mode, const MultiUpSettings_record* ownerPage = nullptr);
