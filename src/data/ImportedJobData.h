#pragma once

// What a finished data import leaves in the form's job: the job reads the
// records the form was shown, so it takes the form's data file and the
// definition that cuts it (delimiter, qualifier, layout), and no longer
// reads pages or runs without data.

struct DocumentDataSettings;
class CVplJob;

void TakeImportedDataIntoJob(const DocumentDataSettings& settings, CVplJob& job);
