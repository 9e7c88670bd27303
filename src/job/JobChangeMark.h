#pragma once

// A change to a job's own settings (its sheet, marks, layout): the job file
// is to be written by the next Save and offered by the save prompts, and the
// window shows the document changed.

class CDravikDoc;

void MarkJobChanged(CDravikDoc& doc);
