#pragma once

// Opening a job setup file: the job read into the frame, its form records
// built, its first form read into the document, its other forms opened in
// tabs of their own.

#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;

// Opens the job file `path` into `doc` (the document of its first form).
// False after a reported failure: another job is open, the job file cannot
// be read, or its first form cannot be found or read.
bool OpenJobFile(CDravikDoc& doc, const CString& path);

// Opens the second to the last of the frame's job form names in tabs of
// their own. With `jobFolder`, forms are taken from its "Forms" folder and
// copied into the local Forms folder first.
void OpenJobForms(CDravikDoc& doc, std::u16string_view jobFolder);

// The job file of a job: its name with ".hvj" in the local Forms folder.
CString JobFilePath(const CDravikDoc& doc, std::u16string_view jobName);
