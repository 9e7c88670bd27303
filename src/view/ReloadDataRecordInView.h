#pragma once

// Reading the current record again after the data settings or the data
// display of a view changed.

class CDravikDoc;
class CDravikView;
class CMainFrame;

// With `reopen` the data file is opened again and the record read afresh.
void ReloadDataRecordInView(CDravikView& view, CDravikDoc& doc, CMainFrame& frame, bool reopen);
