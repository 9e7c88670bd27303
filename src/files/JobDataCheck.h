#pragma once

// Whether a form's data definition agrees with its job's.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CDravikDoc;
class CVplJob;

// Appends ", " (unless the list is empty) and the text of string `id`; the
// list holds at most 4096 characters.
void AppendMessageName(CString& list, uint32_t id);

// The names of the data settings in which the document differs from the
// job; empty when they agree or either has no data.
CString ListFormDataDifferences(const CVplJob& job, const CDravikDoc& doc);

// Compares the document just loaded for `formPath` with its job and reports
// a mismatch: to the run's reporter during an output run, shown outside the
// job window (and when asked twice), else asked: with Yes the document takes
// the job's data settings. `failed` is set when the form is to be skipped.
void CheckFormDataAgainstJob(CVplJob& job, CDravikDoc& doc, int page, std::u16string_view formPath,
                             uint8_t& failed);
