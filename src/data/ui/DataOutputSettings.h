#pragma once

// The rules behind the ribbon's data and output settings: when the
// delimited-data controls apply, the trim and quoted-field switches, the
// advance switch and its companion for image data, the duplex choices and
// the paper checks. The commands that call them live with the view.

#include <cstdint>

class CDravikDoc;
class CVplJob;
struct MultiUpSettings_record;

// The field delimiter and trim controls apply: the job's data (or the
// page's without a job) is delimited, neither line nor XML data nor a
// source of no data.
bool DelimitedDataInUse(const CDravikDoc& doc, const CVplJob* job);

// The trim switch in force (the job's with a job) and its toggle; the
// toggle marks the job changed or the page modified.
bool TrimFieldsOn(const CDravikDoc& doc, const CVplJob* job);
void ToggleTrimFields(CDravikDoc& doc, CVplJob* job);

// Quoted fields: the job's qualifier 0 becomes 2, any other value 0.
void ToggleQuotedFields(CVplJob& job);

// The job shows more than one form (or names forms in its order).
bool JobHasSeveralForms(const CVplJob& job);
// Advance data applies to a job of several forms that is not in no-data mode
// and not a cycle of pages whose entries name no forms.
bool AdvanceDataEnabled(const CVplJob& job, bool noDataMode);
// Toggles advance; for image data with several forms the companion
// (pages advance on front sides only) always ends opposite, and the first
// switch-on from both off leaves advance off and the companion on.
void ToggleAdvanceData(CVplJob& job);

// Duplex commands: the check and enabled states, and the change (false
// when the job already had that duplex).
bool SimplexChecked(const CVplJob& job);
bool DuplexEnabled(const CVplJob& job, bool jobMode);
bool TumbleEnabled(const CVplJob& job);
bool SetJobDuplexMode(CVplJob& job, int32_t duplex);
// A duplex job made single-sided: its second form record (the back) joins
// a form list of at most one form, and the first form's condition trees
// that test the back side go; then simplex.
void MakeJobSimplex(CVplJob& job);

// The record the paper commands change: the job's multi-up record while
// its multi-up switch is on, else the page's settings.
MultiUpSettings_record& PaperRecord(CDravikDoc& doc, CVplJob* job);
// A5: custom code and 148 x 210 mm either way round within 5000 units.
bool IsA5Paper(const MultiUpSettings_record& record);
// "Custom size" is checked for the codes the presets do not offer.
bool IsAdditionalPaperCode(int code);
