#pragma once

// Changes made on one form that reach every form of the job: each form of
// the job window's tree, then each of the job's documents (DOCUMENTS) that
// no entry names, is shown in the job window's document in turn (a form
// named twice once), changed, and copied back into its record of the
// table of open documents; from two forms on the windows show "Updating
// page" with Cancel. The job window's place, quiet flag and all-forms flag
// are as before afterwards.

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class JobWindowState;
struct MultiUpSettings_record;

// Modes of UpdateMUSChangesInAllFormsInJob besides an orientation code 0-3.
inline constexpr int kJobFormsKeepPage = 0x10;  // | orientation: only marked changed
inline constexpr int kJobFormsCopyPage = 4;     // the whole record copied

// Orientation code 0-3: every form turns to it (width and height swapped);
// code | kJobFormsKeepPage: every form is marked changed; kJobFormsCopyPage:
// every form takes `page` whole and, without data, `noDataCount` records.
// The number of forms changed.
int UpdateMUSChangesInAllFormsInJob(JobWindowState& window, const MultiUpSettings_record& page,
                                    int32_t noDataCount, int mode);

// Every form takes the paper of `page`: its margins' first two values, the
// paper in dots and its four measurements, the flag word but bit 31 (each
// form keeps its own) and the hundredths bit of the options (set, never
// cleared). The number of forms changed.
int UpdatePaperSizeInAllFormsInJob(JobWindowState& window, const MultiUpSettings_record& page);

// A page change made on `doc` reaches every form of its job (and the job's
// documents) when the job window works on that job: each takes the paper
// of `page` as UpdatePaperSizeInAllFormsInJob gives it. With a document of
// its own the job window shows the forms in turn and `doc` shows its own
// form again; without one (each form in a window of its own) the open
// forms and their records of the table take it where they are. The number
// of forms changed.
int ApplyPageRecordToJobForms(JobWindowState& window, CDravikDoc& doc, const MultiUpSettings_record& page);

// Every form takes the job window's data file (its file-name part; the
// image source for a job whose pages are the records) and the data
// definition of the job window's document, and its field references named
// in `oldNames` take the names of `newNames` at the same places (not on the
// pages the conditions name). The number of forms changed.
// Afterwards the document without an open data file opens the data path
// noted before (none for a "NO DATA:" name); the window side rewinds the
// shown form's records (UpdateJobDataInAllForms).
int UpdateDataInAllFormsInJob(JobWindowState& window, const CStringArray& oldNames, const CStringArray& newNames);

// The paper-size change of one form's record.
void TakePaperSize(MultiUpSettings_record& form, const MultiUpSettings_record& page);
// The orientation change of one form's record (code 0-3).
void TurnPageToOrientation(MultiUpSettings_record& form, int orientation);
