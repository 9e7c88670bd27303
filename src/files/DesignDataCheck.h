#pragma once

// The data file of a form that was just read: opened as the data engine
// would open it, and let go with a report when it cannot be found.

class CDravikDoc;

// Only for a form shown in a view whose data file is named, not "NO
// DATA:", not listed missing by the load and not already open. Reports
// only: nothing on disk changes.
void CheckDesignDataFile(CDravikDoc& doc);
