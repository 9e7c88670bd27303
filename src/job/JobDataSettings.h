#pragma once

// Small routines the data and page settings commands use to push job-wide
// settings into the forms of a job.

#include <cstdint>
#include <string_view>

class CDravikDoc;
struct MultiUpSettings_record;

// A delimiter or break character as typed: the character itself, or '\'
// and a decimal code of up to three digits (0 when no digit follows).
uint32_t ParseEscapedCharCode(std::u16string_view text);

// Every search area's counter takes the value.
void SetAllVariableCounters(CDravikDoc& doc, int32_t value);

// The sheet of paper code `code` (16: custom) with its size in internal
// units: the paper bits of the flag word, the virtual-page switches, the
// two sizes as resolved values (swapped unless `swap`) and in whole dots.
void SetSheetSize(MultiUpSettings_record& setup, int code, bool swap, int32_t first, int32_t second);

class CVplJob;
class Workspace;
struct OrvexDoc_struct;
struct _form_record;

// When VFU rows arrive: every row but "EntireRecord" that is no data field
// becomes one, its end line (`current`) set to its start line (`width`).
// The data boxes and graphs are merged again at the rewind that follows.
void MarkEntireRecordUsers(CDravikDoc& doc);

// Every open form and then `doc` (may be null) take the sheet (SetSheetSize).
void SetSheetSizeInAllForms(Workspace& frame, CDravikDoc* doc, int code, bool swap, int32_t first, int32_t second);

// The first open record of the form's name (ignoring case) not yet visited
// becomes visited; null when every such record was.
OrvexDoc_struct* MarkJobFormVisited(Workspace& frame, const _form_record& form);

// The form takes the job's data file and delimited settings unless it has
// them already; a form not open is loaded first (load mode 0 by the job
// window's loader, 1 as a job form).
void ApplyJobDataSettingsToForm(Workspace& frame, CDravikDoc& doc, _form_record& form, const CVplJob& job,
                                int loadMode);
// Every form of the job naming a data file, each name once, then the pages
// outside the job sets from the last; `doc` takes the job's settings too.
void ApplyJobDataSettingsToAllForms(Workspace& frame, CVplJob& job, CDravikDoc& doc);
