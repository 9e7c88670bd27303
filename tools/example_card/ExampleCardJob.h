#pragma once

// The example's job: the business card ten-up on US Letter (two columns of
// five rows) centred on the sheet with crop marks, merged with the
// example's data file.

#include "platform/text/CString.h"

class Workspace;

struct ExampleJobOptions {
    CString formName;      // the design file, as the job names it
    CString dataFileName;
};

// Writes the job setup file; false after a reported failure.
bool WriteExampleCardJob(Workspace& workspace, const CString& path, const ExampleJobOptions& options);
