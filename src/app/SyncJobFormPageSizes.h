#pragma once

class CDravikDoc;

// The job's records of this form take its page in dots and its orientation
// (the document is marked changed when any record did not have them); then
// the document's page width and height in internal units follow its page
// record, a zero result keeping the old value.
void SyncJobFormPageSizes(CDravikDoc& document);
