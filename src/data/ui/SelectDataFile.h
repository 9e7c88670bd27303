#pragma once

// Choosing a form's data source: a data file through the Import Data
// wizard, a PDF whose pages are the records, or a number of empty records.

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class CDravikView;
class Workspace;

// The question asked before the current source is replaced (or removed with
// `removeMode`). True when `text` is the removal question.
bool ConfirmReplaceDataText(bool removeMode, const CString& currentName, CString& text);

// " - Currently 'name'" after a title, when there is a name.
void AppendCurrentSourceToTitle(CString& title, const CString& currentName);

// The No-Data Parameters dialog for the form's number of records (the
// frame's last count first); the form then has data without a file and a
// job's forms follow. False when it was cancelled.
bool AskNoDataRecords(CDravikDoc& doc, Workspace& frame, CDravikView& view, bool showCancel);

// In job mode the job window shows the form's data source and every form
// of the job takes it: "NO DATA: %u records" for `noDataCount` records,
// else the job's data file (none when `dropData`, so that the forms lose
// their data links).
void ShowJobDataSource(Workspace& frame, CDravikDoc& doc, int32_t noDataCount, bool dropData = false);
