#pragma once

// The files the multiple-up names of a job refer to. The job setup file
// holds file names only, found in the project's folders: a name read never
// leaves them, and a file named by a path outside them is copied in when
// the job is written.

#include "data/JobSheetSettings.h"

struct OrvexDoc_struct;

// The names reduced to their file-name parts (folders, "..", rooted names
// dropped).
void ConfineMultiUpNames(JobMultiUpSettings& multiUp);

// The settings as the file writes them: a name given as an absolute path
// whose file lies in neither the local nor the global folder of its kind
// (forms for ".dtd", images otherwise) is copied into the local folder,
// tried a bounded number of times; then every name is its file-name part.
JobMultiUpSettings MultiUpSettingsForFile(OrvexDoc_struct* doc, const JobMultiUpSettings& multiUp);
