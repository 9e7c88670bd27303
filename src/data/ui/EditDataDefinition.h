#pragma once

// Editing a form's data definition again, preset from the job's when the
// form belongs to one: the line-data sheet, the delimited-data dialog, the
// PDF-as-data agreement with the job, or the no-data count.

class CDravikDoc;
class CDravikView;
class CVplJob;
class Workspace;

// True when the definition changed. The dialog is skipped (its preset
// values taken as they are) when the user accepted the job's definition
// for every page and `forceDialog` is not set.
bool EditDataDefinition(CDravikDoc& doc, CVplJob* job, CDravikView* view, Workspace& frame, bool forceDialog);
