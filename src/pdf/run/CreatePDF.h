#pragma once

// The output run's entry point: a design view's Create PDF command.

#include <cstdint>
#include <functional>

#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
class CPDFGenerator;
class CView;
class Workspace;
struct s_FormArrayElements;

// A page composition in place of the generator's own (tests hand one in;
// an empty one leaves the generator to compose the pages).
using RunPageComposer = std::function<int32_t(CPDFGenerator&, OCArray<s_FormArrayElements>&, int formIndex)>;

// Proposes the output file, asks for it and the run's options, and runs the
// PDF generator over the view's document. 0 (the caller repeats only on a
// non-zero result).
int CreatePDF(CView& view, const RunPageComposer& composer = {});

// The view's part of Create PDF: the data rewound to its first record,
// then the output run. Its result (always 0).
int StartCreatePDF(CView& view);

// The same without asking: the file the job's and the document's saved
// output settings propose, with the run options as they were saved (a batch
// run without a person at the screen).
int CreatePDFWithSavedSettings(CView& view, const RunPageComposer& composer = {});

// Builds the generator over `doc` and runs it into `outputName` with the
// frame's job, or a job made from the document for this run alone. A job
// without data that names no count makes `noDataDefault` records (when 1
// or more) in this run only.
void RunPDFGenerator(Workspace& frame, CView* view, CDravikDoc& doc, const CString& outputName,
                     const RunPageComposer& composer, int32_t noDataDefault = 0);
