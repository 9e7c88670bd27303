#pragma once

// The job window's commands on the job as a whole: the save prompt for a
// changed job, taking the data file away from the job and its forms,
// opening a design file as a new form of the job, and whether the
// multiple-up settings command can run.

#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class JobWindowState;

// When the job window's job changed (and may ask, and has a name):
// "Changes made to job '%s.HVJ'.  Save?"; Yes writes the job setup file
// under the window's name, No puts the job's name back into the window.
// Then the job takes the window's name and the document its job file.
void PromptSaveChangedJob(JobWindowState& window);

// The document (the job window's when null) and the job window's job lose
// their data file: the fields read from it, the PDF or image source, and
// the job's data and multiple-up data settings; every form follows.
void RemoveDataFromJob(JobWindowState& window, CDravikDoc* doc = nullptr);

// True for a design file name: its extension, in upper case, is "DTD" or
// "FSL" (given back in `extension`).
bool IsJobDesignFileName(std::u16string_view name, CString& extension);

// Adds the form the job window's current form name names to the job, the
// document standing in as the job window's document while it is added;
// its data file is the document's own or the job's. True.
bool OpenFormInJobWindow(JobWindowState& window, CDravikDoc& doc);

// The multiple-up settings command runs on a document that has a job.
bool CanOpenMultiUpSettings(const CDravikDoc* doc);
