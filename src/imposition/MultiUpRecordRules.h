#pragma once

// The rules that keep a form's and a job's page-and-sheet record in step
// with the multiple-up layout: sheet size and paper code, the virtual page
// and bleed of a form in a multiple-up job, and seeding an unset job record.

#include <cstdint>

#include "model/MultiUpSettings_record.h"

// Classifies the size, writes the paper code and stores the page width and
// height resolved, keeping their unit bits. Returns the code.
int SetRecordSheetSize(MultiUpSettings_record& record, int32_t width, int32_t height);

// The job's record takes the sheet as its paper: the whole-dot fields and
// the paper width and height (what the job file and the output read).
void SetRecordPaper(MultiUpSettings_record& record, int32_t width, int32_t height);

// All four margins take the bleed: whole dots when the bleed is a whole
// number of dots, else hundredths of a dot with the hundredths bit set.
void StoreBleedMargins(MultiUpSettings_record& record, int32_t bleed);

// A form's record in a multiple-up job: the paper becomes the virtual page
// (cut page plus twice the bleed), the margins the bleed, and, unless ups
// are being placed by hand, the orientation follows the virtual page.
void ApplyVirtualPageToFormRecord(MultiUpSettings_record& record, int32_t virtualWidth, int32_t virtualHeight,
                                  int32_t bleed, bool placingByHand);

// A job's record that no one has filled yet.
bool IsJobRecordUnset(const MultiUpSettings_record& job);

// Copies margins through flag word (the first 88 bytes) of the form's record
// into an unset job record; false and nothing copied when the job's record
// is already set.
bool SeedJobRecordFromForm(MultiUpSettings_record& job, const MultiUpSettings_record& form);

// The paper-size command's seeding: the whole form record replaces a job
// record with no form name and no size when the form's record has one.
bool SeedJobRecordForPaperSize(MultiUpSettings_record& job, const MultiUpSettings_record& form);
