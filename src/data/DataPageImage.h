#pragma once

// The page of a PDF used as data that the current record stands for, shown
// behind the form: which page, where it sits, and its reload when the
// page, the PDF or the job's turn of its pages changed.

class CDravikDoc;
class CImageSuper;
class CVplJob;
struct DataFrameState;
struct PageRefreshState;

// 1-based page of record `record` (0-based): one page per record, or one
// per two records for a duplex job whose pages advance on front sides only.
int DataPageNumber(int record, const CVplJob* job);
// Offsets (dots) that centre the picture on the form's page (the job's
// paper when the form has no page size); a picture larger than the page
// gets negative offsets. 0, 0 without a picture.
void GetDataPageOffset(CDravikDoc& doc, CVplJob* job, CImageSuper* image, int* dx, int* dy);
// The form's data page follows record `record`; nothing unless the form
// uses a PDF as data and belongs to a job. True when the page was loaded.
bool RefreshDataPage(CDravikDoc& doc, DataFrameState& frame, int record, PageRefreshState& state);
